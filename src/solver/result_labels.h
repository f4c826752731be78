#pragma once
// Short and long labels of result sources: load cases, actions, checks,
// load collectives, extremisation and generation rules. Labels use the
// record's id, never its position. Texts are code page 850 bytes.
//
// The records belong to the load-case library and the check set; they are
// handed over as the plain views below, filled by their owners.

#include <string>

struct LabelAction {
    int id = 0;
    std::string name;
    bool imperfections = false;  // the imperfection action (action flag value 2)
};
struct LabelLoadCase {
    int id = 0;
    int kind = 0;  // superposition kind (98 the permanent sum, 99 a sub-load-case)
    std::string name;
    const LabelAction* action = nullptr;
};
struct LabelCheck {
    int id = 0;
    std::string name;
};
struct LabelRule {  // an extremisation or a generation rule
    int id = 0;
    std::string name;
    const LabelCheck* check = nullptr;
};
struct LabelLkom {
    int id = 0;
    std::string name;
    const LabelCheck* check = nullptr;
    const LabelRule* rule = nullptr;  // the generation rule it belongs to
};

// Long-label flags.
enum LABEL_FLAG { LABEL_NUMBER = 1, LABEL_NAME = 2, LABEL_OWNER_NUMBER = 4, LABEL_OWNER_NAME = 8 };

// Every operation writes at most len - 1 characters into out and answers 1
// when a record was labelled; 0 for a null record (text "?????") or len < 1
// (nothing written).
int Format_Load_Case_Short_Label(std::string& out, int len, const LabelLoadCase* lc);
int Format_Action_Short_Label(std::string& out, int len, const LabelAction* a);
int Format_Nchw_Short_Label(std::string& out, int len, const LabelCheck* c);
int Format_Lkom_Short_Label(std::string& out, int len, const LabelLkom* k);
int Format_Extr_Short_Label(std::string& out, int len, const LabelRule* e);
int Format_LkomGen_Short_Label(std::string& out, int len, const LabelRule* g);
int Format_Action_Label(std::string& out, int len, const LabelAction* a, int flags);
int Format_Nchw_Label(std::string& out, int len, const LabelCheck* c, int flags);
int Format_Load_Case_Long_Label(std::string& out, int len, const LabelLoadCase* lc, int flags);
int Format_Lkom_Label(std::string& out, int len, const LabelLkom* k, int flags);
int Format_Extr_Label(std::string& out, int len, const LabelRule* e, int flags);
int Format_LkomGen_Label(std::string& out, int len, const LabelRule* g, int flags);
