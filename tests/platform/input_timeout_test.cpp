// Time passing with no input, the end keys of the in-place editors and the
// program's own clicks, all driven by the script: no test waits.

#include <cstring>
#include <string>

#include "platform_test_support.h"

namespace {

// A wait for a mouse message with the time-out of the record (ms).
int Timed(int timeout_ms) {
    VURMessage m;
    InitVURMessage(&m);
    m.words[6] = timeout_ms;
    return GetVURMessage(VUR_MSG_TIMEOUT | 0x22, &m);
}

}  // namespace

TEST_F(PlatformTest, HeldButtonGetsOneTimeOutPerPeriodOfTheWait) {
    struct Case {
        int wait_ms, timeout_ms, timeouts;
    };
    // floor(wait / time-out): the rest of the wait is cut short by the
    // release that follows it.
    const Case cases[] = {{350, 100, 3}, {100, 100, 1}, {99, 100, 0}, {1000, 250, 4}, {1, 1, 1}};
    for (const Case& c : cases) {
        Reset_Input();
        Set_Script_Text("down 10 20\nwait " + std::to_string(c.wait_ms) + "\nup 12 22\nmove 40 40");
        ASSERT_EQ(Timed(c.timeout_ms), VUR_MSG_KIND_MOUSE);
        int timeouts = 0;
        VURMessage m;
        for (;;) {
            InitVURMessage(&m);
            m.words[6] = c.timeout_ms;
            const int kind = GetVURMessage(VUR_MSG_TIMEOUT | 0x22, &m);
            if (kind != VUR_MSG_KIND_TIMEOUT) break;
            ++timeouts;
            // The button stays held where it was pressed.
            EXPECT_EQ(M_LEFT, 1);
            EXPECT_EQ(M_XPOS, 10);
            EXPECT_EQ(m.words[0], VUR_MSG_KIND_TIMEOUT);
            EXPECT_EQ(m.words[3], 1);
            EXPECT_EQ(m.words[6], c.timeout_ms);
            ASSERT_LE(timeouts, 100);
        }
        EXPECT_EQ(timeouts, c.timeouts) << c.wait_ms << " / " << c.timeout_ms;
        // The message that ended the time-outs is the release.
        EXPECT_EQ(m.words[0], VUR_MSG_KIND_MOUSE);
        EXPECT_EQ(M_LEFT, 0);
        EXPECT_EQ(M_XPOS, 12);
        // After the release no quiet time is left over.
        EXPECT_EQ(Timed(c.timeout_ms), VUR_MSG_KIND_MOUSE);
        EXPECT_EQ(M_XPOS, 40);
    }
}

TEST_F(PlatformTest, WaitsWithoutATimeOutLetTheTimePassUnseen) {
    // No time-out asked: the wait is passed over.
    Set_Script_Text("down 10 20\nwait 500\nup 10 20");
    Get_Mouse_Event();
    Get_Mouse_Event();
    EXPECT_EQ(M_LEFT, 0);
    // The time-out bit without a time-out in the record asks for none.
    Set_Script_Text("wait 500\nmove 5 5");
    EXPECT_EQ(Timed(0), VUR_MSG_KIND_MOUSE);
    // A wait that let the time pass uses it up: a timed wait after it sees
    // none of it.
    Set_Script_Text("wait 300\npress 5");
    EXPECT_EQ(GetVURMessage(0x22, nullptr), VUR_MSG_KIND_NONE);
    EXPECT_EQ(Timed(100), VUR_MSG_KIND_NONE);
    EXPECT_EQ(Script_Peek()->kind, ScriptKind::Press);
    // A sheet is never handed a wait: the press after it reaches the sheet.
    Set_Script_Text("wait 200\npress 5");
    Define_Prop_Sheet(0, 0, 300, 200, 0, 0, "", 10, -2);
    Add_Single_Button_to_PS(20, 20, 1, 5, "OK", nullptr, 0);
    Activate_Prop_Sheet();
    EXPECT_EQ(Edit_Prop_Sheet(), 5);
    EXPECT_FALSE(LogHas("not understood"));
    // A trailing wait is no entry: the script has run out.
    Set_Script_Text("wait 100");
    EXPECT_TRUE(Script_Exhausted());
}

TEST_F(PlatformTest, TimeOutsComeAfterKeysAlreadyPendingAndBeforeTheScriptsKeys) {
    Set_Script_Text("wait 250\nkey Enter");
    Push_Key('a');
    VURMessage m;
    auto next = [&] {
        InitVURMessage(&m);
        m.words[6] = 100;
        return GetVURMessage(VUR_MSG_TIMEOUT | VUR_MSG_KEYS | 0x22, &m);
    };
    EXPECT_EQ(next(), VUR_MSG_KIND_KEY);
    EXPECT_EQ(getkey(), 'a');
    EXPECT_EQ(next(), VUR_MSG_KIND_TIMEOUT);
    EXPECT_EQ(next(), VUR_MSG_KIND_TIMEOUT);
    EXPECT_EQ(next(), VUR_MSG_KIND_KEY);
    EXPECT_EQ(m.words[4], 13);
}

TEST_F(PlatformTest, WaitLinesThatMeanNoTimeAreNotUnderstood) {
    Set_Script_Text("wait 0\nwait -5\nwait x\nwait 10 20\nwait\nwait 3600001\nwait 3600000");
    for (int line = 1; line <= 6; ++line) EXPECT_TRUE(LogHas("line " + std::to_string(line) + " not understood")) << line;
    EXPECT_FALSE(LogHas("line 7 not understood"));
}

TEST_F(PlatformTest, ProgramsOwnClickIsReleasedWithoutInput) {
    Set_Script_Text("type 3.5");
    Pop_Mouse_Move_Restriction(0, 0, 100, 100);
    Simulate_Mouse_Click(150, 40);
    EXPECT_EQ(M_LEFT, 1);
    EXPECT_EQ(M_XPOS, 100);  // within the confinement
    EXPECT_EQ(M_YPOS, 40);
    Get_Mouse_Event();
    EXPECT_EQ(M_LEFT, 0);
    EXPECT_EQ(M_XPOS, 100);
    // The script's entry is left for the editor.
    ASSERT_NE(Script_Peek(), nullptr);
    EXPECT_EQ(Script_Peek()->kind, ScriptKind::Type);
    Push_Mouse_Move_Restriction();
}

TEST_F(PlatformTest, InPlaceEditTellsTheKeyThatEndedIt) {
    struct Case {
        const char* name;
        const char* script;
        double value;
        int result, key;
        const char* left;  // the kind of entry left in the script, "" none
    };
    // A cursor key right after the value (or in place of one) ends the edit
    // with that key and asks for no next field; other keys stay for others.
    const Case cases[] = {
        {"ValueAlone", "type 2.5", 2.5, 1, 13, ""},
        {"ValueThenDown", "type 2.5\nkey Down", 2.5, 0, 336, ""},
        {"ValueThenUp", "set 0 2.5\nkey Up", 2.5, 0, 328, ""},
        {"DownAlone", "key Down", 1.0, 0, 336, ""},
        {"ValueThenEnterLeavesEnter", "type 2.5\nkey Enter", 2.5, 1, 13, "key"},
        {"OtherKeyIsNoEdit", "key Left", 1.0, 0, 0, "key"},
        {"NoNumber", "type abc\nkey Down", 1.0, 0, 0, "key"},
        {"NoInput", "", 1.0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        Set_Script_Text(c.script);
        Flush_Key_Queue();
        double value = 1.0;
        EXPECT_EQ(Short_Edit_Float(10, 10, "%6.2f", &value), c.result) << c.name;
        EXPECT_DOUBLE_EQ(value, c.value) << c.name;
        EXPECT_EQ(Short_Edit_Last_Key(), c.key) << c.name;
        EXPECT_EQ(Script_Peek() != nullptr, *c.left != 0) << c.name;
    }
    // A text edit the same; the clear forgets the key.
    Set_Script_Text("type Stütze\nkey Up");
    char buffer[512] = "alt";
    EXPECT_EQ(Short_Edit_Text(10, 10, buffer, 20, 0), 0);
    EXPECT_STREQ(buffer, "St\x81tze");
    EXPECT_EQ(Short_Edit_Last_Key(), 328);
    Clear_Short_Edit_Last_Key();
    EXPECT_EQ(Short_Edit_Last_Key(), 0);
}
