/*
 * Gives every test an empty editor and short ways to fill it. The records, the queued answers and
 * the log are global state, so the fixture resets them before and after each test, and the
 * builders add to the global lists through the Create functions. The stream helpers pass strings
 * through temporary files to and from code that works on a FILE.
 */
#pragma once
// Shared helpers of the actions editor tests: a fixture that starts from a
// fresh editor, streams over strings, and the quoting of names.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "actions/wizard.h"
#include "actions/xeinw.h"
#include "actions/xeinw_block.h"
#include "actions/xeinw_query.h"
#include "combination/selection_lists.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/messages.h"

// «text» with the quote bytes of the exchange files.
inline std::string Q(const std::string& text) { return "\xAE" + text + "\xAF"; }

// A stream holding the bytes, positioned at the start.
inline FilePtr Stream_Of(const std::string& bytes) {
    FilePtr f(std::tmpfile());
    std::fwrite(bytes.data(), 1, bytes.size(), f.get());
    std::rewind(f.get());
    return f;
}

// Everything a writer puts into a stream.
template <class W>
std::string Written_By(W write) {
    FilePtr f(std::tmpfile());
    write(f.get());
    std::fflush(f.get());
    std::string out;
    std::rewind(f.get());
    // An int keeps EOF apart from the byte 0xFF, which a char could confuse with the end.
    int c;
    while ((c = std::fgetc(f.get())) != EOF) out.push_back(static_cast<char>(c));
    return out;
}

// Searches each entry by itself, so a text spread over two entries is not found.
inline bool Log_Contains(const std::string& utf8) {
    for (const std::string& e : Platform_Log_Entries())
        if (e.find(utf8) != std::string::npos) return true;
    return false;
}

class XEinwTest : public ::testing::Test {
protected:
    void SetUp() override { Reset_All(); }
    void TearDown() override { Reset_All(); }
    static void Reset_All() {
        Reset_XEinw_Globals();
        Reset_Wizard();
        Reset_Comb_List_State();
        XEinw_Library_Mode = 0;
        XEinw_Library_Version = XEINW_BLOCK_VERSION;
        Clear_Answers();
        Platform_Log_Clear();
    }
};

// Small builders.
inline XEinw* Add_Action(int id, int number, const std::string& name, int category = 2, int psi = 1) {
    XEinw* e = Create_XEinw();
    e->id = id;
    e->number = number;
    e->name = XEinw_Padded(name, XEINW_NAME_LENGTH);
    e->category = category;
    e->psi_type = psi;
    // Keeps last_id at the highest identifier given, in whatever order a test gives them.
    XEinw_Actions.last_id = std::max(XEinw_Actions.last_id, id);
    return e;
}

// Action and parent are set independently; a caller passes the parent's action for a sub-folder.
inline XEinwOrdner* Add_Folder(const std::string& name, XEinw* action, XEinwOrdner* parent = nullptr, int kind = 0) {
    XEinwOrdner* o = Create_XEinwOrdner();
    o->name = XEinw_Padded(name, XEINW_FOLDER_NAME_LENGTH);
    o->action = action;
    o->parent = parent;
    o->kind = kind;
    return o;
}

inline XEinwLf* Add_Lf(int id, int number, const std::string& name, XEinw* action, XEinwOrdner* folder = nullptr,
                       int kind = 1, int group = 1) {
    XEinwLf* lf = Create_XEinwLf();
    lf->id = id;
    lf->number = number;
    lf->name = XEinw_Padded(name, XEINW_NAME_LENGTH);
    lf->action = action;
    lf->folder = folder;
    lf->kind = kind;
    lf->group = group;
    // New identifiers continue from here: after 7, 8 and 9 the next load case gets 10.
    XEinw_Load_Cases.last_id = std::max(XEinw_Load_Cases.last_id, id);
    return lf;
}
