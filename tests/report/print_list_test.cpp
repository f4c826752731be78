// The print list of the component: verdict of the utilisation summary,
// stale results, the two print-list modes, detail check points and the
// message lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/print_selection.h"
#include "../support/test_folder.h"
#include "base/component_files.h"
#include "calc/calc_protocol.h"
#include "checks/check_notes.h"
#include "checks/check_runs.h"
#include "checks/utilisation_rows.h"
#include "diagrams/result_chapters.h"
#include "model/bars.h"
#include "model/norm.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "platform/log.h"
#include "platform/process.h"
#include "report/input_data.h"
#include "report/print_list.h"

namespace {

struct PrintListTest : ::testing::Test {
    Print_Selection selection;
    NadEC5Params annex;
    TestFolder folder;
    void SetUp() override {
        Nad_Init_EC5_Block(&annex);
        Design_EC5_Nad_Params = &annex;
        Reset_Component_Settings();
        Reset_Check_Run_State();
        Reset_Check_Notes();
        Reset_Utilisation_Rows();
        Reset_Calc_Protocol_State();
        Clear_Conn_Message_Register();
        Kav_Writer_Reset_State();
        Reset_Write_Failures();
        Set_Component_Identification((folder / "POS1").c_str());
        // These lists are about what the driver writes around the result
        // part: its beam view stands in and writes an empty part.
        count_result_parts();
    }
    void TearDown() override {
        Design_EC5_Nad_Params = nullptr;
        Reset_Component_Settings();
        Reset_Check_Run_State();
        Reset_Check_Notes();
        Reset_Utilisation_Rows();
        Reset_Calc_Protocol_State();
        Result_Chapter_Hooks().printWithBeamView = nullptr;
        Clear_Conn_Message_Register();
        Kav_Writer_Reset_State();
        Reset_Component_Files();
        Reset_Bar_List();
        Reset_Write_Failures();
    }

    // The calculation protocol received messages of these kinds (2
    // warnings, 4 errors).
    void protocol_received(int kinds) {
        Reset_Calc_Protocol_State();
        ASSERT_EQ(Open_Calc_Protocol(6, (folder / "messages.kav").c_str()), 1);
        Write_Calc_Protocol_Line(kinds, "Meldung");
        Close_Calc_Protocol();
    }

    // The beam view of the result part replaced: each print counted, its
    // result given (1 written, 0 failed); the part's file stays empty.
    int result_parts = 0;
    void count_result_parts(int result = 1) {
        Result_Chapter_Hooks().printWithBeamView = [this, result](std::FILE*, const std::function<int(std::FILE*)>&) {
            ++result_parts;
            return result;
        };
    }

    // What the summary writes for given values.
    static std::string summary_of(const UtilisationSummary& s) {
        Kav_Writer_Reset_State();
        KavStream out;
        Dru_Write_Utilisation_Summary(&out, s);
        return out.Text();
    }
    // The reference: the heading and the given text lines (code page 850
    // bytes as they must stand in the file) through the paragraph writers.
    static std::string expected_summary(const std::vector<std::string>& lines) {
        Kav_Writer_Reset_State();
        KavStream out;
        Kav_Heading(&out, 1, "%s", "Ausnutzungen aller Nachweise");
        for (const auto& l : lines) Kav_Text(&out, "%s", l.c_str());
        return out.Text();
    }
};

// The failed lines in code page 850: 0xCE 'b' bold, ä 0x84, ü 0x81.
const std::string kAllMet = " Alle Nachweise erf\x81llt!";
std::string failed(const std::string& check, const char* u) {
    return std::string(" \xCE" "b") + check + " (u = " + u + ") nicht erf\x81llt!";
}
const std::string kUls = "Nachweis der Tragf\x84higkeit";
const std::string kBearing = "Nachweis der Lagerpressung";
const std::string kDefl = "Nachweis der Verformungen ";
const std::string kFire = "Brandschutznachweis";
const std::string kDowels = "Tragf\x84higkeit der D\x81" "bel";
const std::string kVib = "Schwingnachweis";

TEST_F(PrintListTest, VerdictRule) {
    struct Case {
        const char* name;
        UtilisationSummary s;
        std::vector<std::string> lines;
    };
    UtilisationSummary limit;
    limit.T = 1.0001;
    UtilisationSummary beside;
    beside.T = 1.2;
    beside.D = 1.00005;
    UtilisationSummary small_alone;
    small_alone.D = 1.00005;
    UtilisationSummary all;
    all.T = 1.5, all.D = 1.1, all.F = 2.0, all.V = 1.25, all.W = 1.01, all.vibration = 1.01;
    UtilisationSummary din;
    din.ec5 = false;
    din.D1 = 1.3, din.D2 = 1.05, din.D = 9.0 /* not a line under DIN 1052 */, din.vibration = 3.0;
    UtilisationSummary negative;
    negative.T = -2.0;
    // The bearing pressure fails alone, or beside the load-bearing check.
    UtilisationSummary bearing;
    bearing.T = 0.8, bearing.B = 1.121;
    UtilisationSummary both;
    both.T = 1.2, both.B = 1.121;
    const std::vector<Case> cases = {
        {"exactly 1.0001 is met", limit, {kAllMet}},
        {"1.00005 listed beside 1.2", beside, {failed(kUls, "1.200"), failed(kDefl, "1.000")}},
        {"1.00005 alone is met", small_alone, {kAllMet}},
        {"every check in order", all,
         {failed(kUls, "1.500"), failed(kDefl, "1.100"), failed(kFire, "2.000"), failed(kDowels, "1.250"),
          failed(kVib, "1.010")}},
        {"DIN 1052 deflection lines", din,
         {failed("Nachweis der Verformungen in der seltenen Bemessungssituation", "1.300"),
          failed("Nachweis der Verformungen in der quasist\x84ndigen Bemes sungssituation", "1.050")}},
        {"negative counts as 0", negative, {kAllMet}},
        {"bearing pressure alone", bearing, {failed(kBearing, "1.121")}},
        {"bearing pressure beside the load-bearing check", both, {failed(kUls, "1.200"), failed(kBearing, "1.121")}},
    };
    for (const Case& c : cases) EXPECT_EQ(summary_of(c.s), expected_summary(c.lines)) << c.name;
}

// The verdict rests on checks that ran on computed values: a noted check is
// judged by its note (failed or undetermined) instead of its utilisation,
// and the errors of the connections and of the calculation stand beside.
TEST_F(PrintListTest, VerdictRestsOnComputedValues) {
    struct Case {
        const char* name;
        UtilisationSummary s;
        std::vector<std::string> lines;
    };
    const std::string bold = " \xCE" "b";
    const auto note = [](CheckGroup g, CheckNoteKind k, const char* reason) { return CheckNote{g, k, reason}; };
    UtilisationSummary none;
    none.any_check_ran = false;
    UtilisationSummary burnt;
    burnt.T = 0.5, burnt.F = 99.0;
    burnt.notes = {note(CheckGroup::Fire, CheckNoteKind::Failed, "durchgebrannt")};
    UtilisationSummary undetermined;
    undetermined.T = 0.3, undetermined.D = 1.5;
    undetermined.notes = {note(CheckGroup::LoadBearing, CheckNoteKind::Undetermined, "f_m,k = 0"),
                          note(CheckGroup::LoadBearing, CheckNoteKind::Undetermined, "f_v,k = 0")};
    UtilisationSummary stand_in;
    stand_in.V = 99.0;
    stand_in.notes = {note(CheckGroup::Fasteners, CheckNoteKind::Undetermined, "keine Tragf\x84higkeit")};
    // A support without a width leaves the bearing check undetermined while
    // the shear check computed u = 1.31: both are said, the value first.
    UtilisationSummary width_and_shear;
    width_and_shear.T = 1.31;
    width_and_shear.notes = {
        note(CheckGroup::LoadBearing, CheckNoteKind::Undetermined, "Auflagerpressung: Lager A hat keine Lagerbreite")};
    // The largest value is the stand-in of a check not made (99): no value.
    UtilisationSummary stand_in_uls = width_and_shear;
    stand_in_uls.T = 99.0;
    // A failed note judges its group alone (the value may be its stand-in).
    UtilisationSummary failed_note;
    failed_note.F = 1.4;
    failed_note.notes = {note(CheckGroup::Fire, CheckNoteKind::Failed, "durchgebrannt"),
                         note(CheckGroup::Fire, CheckNoteKind::Undetermined, "k_fi fehlt")};
    UtilisationSummary general;
    general.notes = {note(CheckGroup::General, CheckNoteKind::Undetermined, "Einwirkung 2 existiert nicht")};
    UtilisationSummary connections;
    connections.T = 0.4, connections.connection_errors = true;
    UtilisationSummary calculation;
    calculation.T = 1.2, calculation.calculation_errors = true;
    UtilisationSummary no_result_part;
    no_result_part.T = 0.4, no_result_part.result_part_missing = true;
    const std::vector<Case> cases = {
        {"no check ran", none, {bold + "Kein Nachweis gef\x81hrt: kein Nachweis ist eingeschaltet."}},
        {"burnt through, no stand-in u", burnt, {bold + "Brandschutznachweis nicht erf\x81llt: durchgebrannt!"}},
        {"undetermined beside a failed check", undetermined,
         {bold + "Nachweis der Tragf\x84higkeit nicht bestimmbar: f_m,k = 0.",
          bold + "Nachweis der Tragf\x84higkeit nicht bestimmbar: f_v,k = 0.", failed(kDefl, "1.500")}},
        {"a computed failure beside an undetermined check", width_and_shear,
         {failed(kUls, "1.310"),
          bold + "Nachweis der Tragf\x84higkeit nicht bestimmbar: Auflagerpressung: Lager A hat keine Lagerbreite."}},
        {"the stand-in is no computed failure", stand_in_uls,
         {bold + "Nachweis der Tragf\x84higkeit nicht bestimmbar: Auflagerpressung: Lager A hat keine Lagerbreite."}},
        {"a failed note judges its group", failed_note,
         {bold + "Brandschutznachweis nicht erf\x81llt: durchgebrannt!",
          bold + "Brandschutznachweis nicht bestimmbar: k_fi fehlt."}},
        {"fasteners without capacity", stand_in,
         {bold + kDowels + " nicht bestimmbar: keine Tragf\x84higkeit."}},
        {"faulty check definitions", general, {bold + "Nachweise nicht bestimmbar: Einwirkung 2 existiert nicht."}},
        {"connection messages", connections,
         {bold + "Nachweis der Verbindungsmittel nicht erf\x81llt: siehe Fehlermeldungen!"}},
        {"calculation errors", calculation,
         {failed(kUls, "1.200"),
          bold + "Nachweise nicht bestimmbar: die Berechnung meldete Fehler (siehe Fehlermeldungen und Warnungen "
                 "der Berechnung)."}},
        {"result part missing", no_result_part,
         {bold + "Nachweise nicht bestimmbar: der Ergebnisteil der Druckliste fehlt."}},
    };
    for (const Case& c : cases) EXPECT_EQ(summary_of(c.s), expected_summary(c.lines)) << c.name;
}

// What the summary collects beside the buffers: whether a check ran, the
// notes of the run and the errors the hooks report.
TEST_F(PrintListTest, SummaryCollectsRunFlagsNotesAndErrors) {
    CheckRunState& runs = Check_Run_State();
    ASSERT_EQ(Alloc_Result_Buffer(runs.EC5_Results, BufferCode::EC5, {0.0, 2.0}, {0.0}, {1.0}), 1);
    EXPECT_FALSE(Collect_Utilisation_Summary().any_check_ran);
    // The deflection run with none of its three checks switched on checks nothing.
    ComponentSettings& cs = Component_Settings();
    cs.winst_check = cs.wfin_check = cs.wnet_fin_check = 0;
    runs.Check_Result_Flags = RESULT_FLAG_EC5_DEFLECTION | RESULT_FLAG_TOTAL;
    EXPECT_FALSE(Collect_Utilisation_Summary().any_check_ran);
    cs.wnet_fin_check = 1;
    EXPECT_TRUE(Collect_Utilisation_Summary().any_check_ran);
    // A DIN 1052 flag does not count under DIN EN 1995.
    runs.Check_Result_Flags = RESULT_FLAG_DIN_ULS;
    EXPECT_FALSE(Collect_Utilisation_Summary().any_check_ran);
    runs.Check_Result_Flags = RESULT_FLAG_EC5_FIRE;

    Add_Check_Note(CheckGroup::Fire, CheckNoteKind::Failed, "durchgebrannt.");
    Add_Check_Note(CheckGroup::Fire, CheckNoteKind::Failed, "durchgebrannt");
    const UtilisationSummary noted = Collect_Utilisation_Summary();
    ASSERT_EQ(noted.notes.size(), 1u) << "an equal note is kept once, without its full stop";
    EXPECT_EQ(noted.notes[0].reason, "durchgebrannt");
    EXPECT_FALSE(noted.connection_errors);
    EXPECT_FALSE(noted.calculation_errors);

    Find_Or_Add_Key_Entry(22, 1, 1, 0);
    protocol_received(2);  // warnings only
    EXPECT_TRUE(Collect_Utilisation_Summary().connection_errors);
    EXPECT_FALSE(Collect_Utilisation_Summary().calculation_errors);
    protocol_received(6);
    EXPECT_TRUE(Collect_Utilisation_Summary().calculation_errors);
}

// Buffers of both codes with two beam points, one support and one condition point.
struct BufferFixture {
    static ResultBlock& block(ResultBuffer& b, int type) { return *b.Block(type); }
    static void set_beam(ResultBuffer& b, int type, double u) {
        ResultBlock& k = block(b, type);
        k[k.Max_Beam()][1] = u;
    }
};

TEST_F(PrintListTest, SummaryFromTheBuffers) {
    CheckRunState& runs = Check_Run_State();
    runs.Check_Result_Flags = RESULT_FLAG_EC5_ULS;
    ASSERT_EQ(Alloc_Result_Buffer(runs.EC5_Results, BufferCode::EC5, {0.0, 2.0}, {0.0}, {1.0}), 1);
    ResultBuffer& b = runs.EC5_Results;
    // Each check raised above 1 in turn is the one named; the fasteners'
    // condition points in fire belong to the fire verdict.
    struct Raise {
        int type;
        bool condition;
        double UtilisationSummary::*field;
    } raises[] = {{CHECK_TYPE_EC5_ULS, false, &UtilisationSummary::T},
                  {CHECK_TYPE_EC5_DEFLECTION, false, &UtilisationSummary::D},
                  {CHECK_TYPE_EC5_FIRE, false, &UtilisationSummary::F},
                  {CHECK_TYPE_EC5_ULS, true, &UtilisationSummary::V},
                  {CHECK_TYPE_EC5_FIRE, true, &UtilisationSummary::F}};
    for (const Raise& r : raises) {
        for (int t : {CHECK_TYPE_EC5_ULS, CHECK_TYPE_EC5_DEFLECTION, CHECK_TYPE_EC5_FIRE}) {
            ResultBlock& k = *b.Block(t);
            k[k.Max_Beam()][0] = 0.5, k[k.Max_Beam()][1] = 0.5, k[k.Max_Condition()][0] = 0.5;
        }
        ResultBlock& k = *b.Block(r.type);
        (r.condition ? k[k.Max_Condition()][0] : k[k.Max_Beam()][1]) = 1.3;
        const UtilisationSummary s = Collect_Utilisation_Summary();
        EXPECT_DOUBLE_EQ(s.*r.field, 1.3) << r.type << (r.condition ? " condition" : "");
        EXPECT_DOUBLE_EQ(s.U(), 1.3);
    }
    // Condition points count only for reinforced beams.
    Component_Settings().Component_Variant = VARIANT_BUILT_UP;
    EXPECT_DOUBLE_EQ(Collect_Utilisation_Summary().V, 0.0);

    // Bearing pressure 1.2 beside load-bearing 0.8: its own line, named as
    // the bars name it.
    Component_Settings().Component_Variant = VARIANT_REINFORCED_BEAM;
    ResultBlock& uls = *b.Block(CHECK_TYPE_EC5_ULS);
    uls[uls.Max_Beam()][1] = 0.8;
    uls[SUPPORT_UTILISATION][0] = 1.2;
    b.Block(CHECK_TYPE_EC5_FIRE)->arrays[b.Block(CHECK_TYPE_EC5_FIRE)->Max_Condition()][0] = 0.1;
    Component_Settings().bearing_check = 0;
    EXPECT_DOUBLE_EQ(Collect_Utilisation_Summary().T, 0.8);
    EXPECT_DOUBLE_EQ(Collect_Utilisation_Summary().B, 0.0);
    Component_Settings().bearing_check = 1;
    const UtilisationSummary s = Collect_Utilisation_Summary();
    EXPECT_DOUBLE_EQ(s.T, 0.8);
    EXPECT_DOUBLE_EQ(s.B, 1.2);
    EXPECT_DOUBLE_EQ(s.U(), 1.2);
    EXPECT_EQ(summary_of(s), expected_summary({failed(kBearing, "1.200")}));

    // Vibration counts in the largest value only for floors.
    b.vibration[7] = 1.4;
    uls[SUPPORT_UTILISATION][0] = 0.0;
    EXPECT_DOUBLE_EQ(Collect_Utilisation_Summary().U(), 0.8);
    Component_Settings().Component_Variant = VARIANT_FLOOR;
    EXPECT_DOUBLE_EQ(Collect_Utilisation_Summary().U(), 1.4);
}

TEST_F(PrintListTest, Din1052BuffersWithoutTheAnnex) {
    Component_Settings().Design_Norm = NORM_DIN1052;
    Design_EC5_Nad_Params = nullptr;
    CheckRunState& runs = Check_Run_State();
    ASSERT_EQ(Alloc_Result_Buffer(runs.Din1052_Results, BufferCode::DIN1052, {0.0, 2.0}, {0.0}, {1.0}), 1);
    ResultBlock& rare = *runs.Din1052_Results.Block(CHECK_TYPE_DIN_RARE);
    rare[rare.Max_Beam()][0] = 1.1;
    ResultBlock& quasi = *runs.Din1052_Results.Block(CHECK_TYPE_DIN_QUASI);
    quasi[quasi.Max_Beam()][1] = 0.9;
    const UtilisationSummary s = Collect_Utilisation_Summary();
    EXPECT_FALSE(s.ec5);
    EXPECT_DOUBLE_EQ(s.D1, 1.1);
    EXPECT_DOUBLE_EQ(s.D2, 0.9);
    EXPECT_DOUBLE_EQ(s.U(), 1.1);
}

TEST_F(PrintListTest, NullFileWritesNothing) {
    count_result_parts();
    EXPECT_EQ(Dru_Write_Print_List(nullptr, PRINT_LIST_SAVE, 1), 1);
    EXPECT_EQ(result_parts, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "POS1_ERG.KAV"));
}

TEST_F(PrintListTest, StaleResultsPrintNoVerdict) {
    // An earlier calculation left a failed verdict in the buffers.
    CheckRunState& runs = Check_Run_State();
    ASSERT_EQ(Alloc_Result_Buffer(runs.EC5_Results, BufferCode::EC5, {0.0}, {}, {}), 1);
    BufferFixture::block(runs.EC5_Results, CHECK_TYPE_EC5_ULS)
        [BufferFixture::block(runs.EC5_Results, CHECK_TYPE_EC5_ULS).Max_Beam()][0] = 2.0;
    count_result_parts();
    Write_All(folder / "POS1_TX0.LST", "Dachsparren Achse 3\n");
    protocol_received(4);
    KavStream out;
    EXPECT_EQ(Dru_Write_Print_List(&out, PRINT_LIST_SAVE, 0), 0);
    const std::string& t = out.Text();
    EXPECT_EQ(result_parts, 0);
    EXPECT_NE(t.find("#CONTENTS\n Dachsparren Achse 3\n"), std::string::npos);
    EXPECT_NE(t.find("Ergebnisse fehlen: das Bauteil ist nicht berechnet."), std::string::npos);
    EXPECT_EQ(t.find("Ausnutzungen"), std::string::npos);
    EXPECT_EQ(t.find("Tragf"), std::string::npos);
    EXPECT_EQ(t.find("_ERG.KAV"), std::string::npos);
    // The calculation's warnings stay in the list.
    EXPECT_NE(t.find("#CONTENTS\n Fehlermeldungen und Warnungen der Berechnung\n"), std::string::npos);
    EXPECT_NE(t.find("#INCLUDE\n%PROJ%POS1CMSG.KAV\n"), std::string::npos);
}

TEST_F(PrintListTest, ModesDifferOnlyInTwoFileNames) {
    Write_All(folder / "POS1CMSG.KAV", "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n Warnung\n#END_OF_TEXT\n");
    count_result_parts();
    protocol_received(2);
    KavStream mode0, mode2;
    Dru_Write_Print_List(&mode0, PRINT_LIST_ENVIRONMENT, 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "POS15VUR.KAV"));
    EXPECT_FALSE(std::filesystem::exists(folder / "POS1_ERG.KAV"));
    Kav_Writer_Reset_State();
    Dru_Write_Print_List(&mode2, PRINT_LIST_SAVE, 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "POS1_ERG.KAV"));
    EXPECT_EQ(result_parts, 2);
    std::string a = mode0.Text();
    for (auto [from, to] : {std::pair<std::string, std::string>{"POS15VUR.KAV", "POS1_ERG.KAV"},
                            {"POS11VUR.KAV", "POS1CMSG.KAV"}}) {
        const auto at = a.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        a.replace(at, from.size(), to);
    }
    EXPECT_EQ(a, mode2.Text());
    EXPECT_EQ(Read_All(folder / "POS11VUR.KAV"), Read_All(folder / "POS1CMSG.KAV"));
    // Without a copy of the messages the include is left out, the contents line stays.
    std::filesystem::remove(folder / "POS1CMSG.KAV");
    KavStream again;
    Dru_Write_Print_List(&again, PRINT_LIST_ENVIRONMENT, 1);
    EXPECT_NE(again.Text().find("Fehlermeldungen und Warnungen"), std::string::npos);
    EXPECT_EQ(again.Text().find("1VUR.KAV"), std::string::npos);
}

// The result part is written anew for every list: a part of an earlier run
// never stands in for one that could not be written. Its file is removed,
// the engineer is told, and the run ends as a failed write.
TEST_F(PrintListTest, ResultPartOfAnEarlierRunIsNeverIncluded) {
    Write_All(folder / "POS1_ERG.KAV", "#CONTENTS\n Ergebnisse des letzten Laufs\n");
    count_result_parts(0);
    Platform_Log_Clear();
    KavStream out;
    EXPECT_EQ(Dru_Write_Print_List(&out, PRINT_LIST_SAVE, 1), 0);
    EXPECT_EQ(result_parts, 1);
    EXPECT_EQ(out.Text().find("POS1_ERG.KAV"), std::string::npos);
    EXPECT_NE(out.Text().find(" Ergebnisse fehlen: der Ergebnisteil konnte nicht geschrieben werden.\n"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "POS1_ERG.KAV"));
    const std::string path = folder / "POS1_ERG.KAV";
    const auto& log = Platform_Log_Entries();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "[note] Der Ergebnisteil der Druckliste\n" + path + "\nkonnte nicht geschrieben werden !!!"),
              log.end());
    EXPECT_EQ(Noted_Failure_Code(), EXIT_CANNOT_CREATE);
    // Written, it is included and the run stays clean.
    Reset_Write_Failures();
    count_result_parts(1);
    KavStream again;
    Dru_Write_Print_List(&again, PRINT_LIST_SAVE, 1);
    EXPECT_NE(again.Text().find("\n#INCLUDE\n%PROJ%POS1_ERG.KAV\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder / "POS1_ERG.KAV"));
    EXPECT_FALSE(Write_Failure_Noted());
}

TEST_F(PrintListTest, SummaryFollowsTheSelection) {
    selection.only(Report_Print_Keys, [](int key) { return key != 5999; });
    KavStream out;
    Dru_Write_Print_List(&out, PRINT_LIST_SAVE, 1);
    EXPECT_EQ(out.Text().find("Ausnutzungen"), std::string::npos);
    selection.all();
    KavStream all;
    Dru_Write_Print_List(&all, PRINT_LIST_SAVE, 1);
    EXPECT_NE(all.Text().find("Ausnutzungen"), std::string::npos);
}

TEST(DetailRows, OneRowPerStepWithoutGaps) {
    struct Case {
        const char* name;
        std::vector<DetailRowPick> rows;
        std::vector<int> written;
    } cases[] = {
        {"close rows: the larger", {{2.000, 0.5}, {2.005, 0.7}}, {1}},
        {"tie: the earlier", {{2.000, 0.7}, {2.005, 0.7}}, {0}},
        {"different steps", {{2.000, 0.5}, {2.040, 0.4}}, {0, 1}},
        {"2.030 between two steps is written", {{2.000, 0.5}, {2.030, 0.4}}, {0, 1}},
        {"zero utilisation is not written", {{2.000, 0.0}, {3.000, 0.2}}, {1}},
        {"inactive rows count nothing", {{1.000, 0.9, false}, {2.000, 0.2}}, {1}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Pick_Detail_Rows(c.rows), c.written) << c.name;
}

TEST(DetailRows, CltColdAndFireRows) {
    const std::vector<CltRowPick> rows = {
        {1.0, 0x10000}, {1.0, 0x10000}, {1.0, 0x80000}, {1.005, 0x80000}, {1.0, -1}, {1.5, 0x10000}};
    EXPECT_EQ(Pick_Clt_Rows(rows), (std::vector<int>{0, 2, 4, 5}));
}

TEST_F(PrintListTest, BuiltUpDetailPointsAndMessages) {
    Component_Settings().Component_Variant = VARIANT_BUILT_UP;
    Prepare_Utilisation_Rows(VARIANT_BUILT_UP);
    auto& rows = Utilisation_Rows();
    BeamBar* bar = Insert_Bar(nullptr);
    bar->length = 5.0;
    Insert_Bar(bar);
    Renumber_Bars();
    for (auto [x, u] : {std::pair{2.0, 0.5}, {2.005, 0.6}, {2.04, 0.3}}) {
        ASSERT_EQ(Append_Utilisation_Row(), 1);
        rows[rows.count - 1].point.bar = bar;
        rows[rows.count - 1].point.x = x;
        rows[rows.count - 1].utilisation = u;
    }
    for (const CheckMessage& m : {CheckMessage{110, 2, -1, 1}, {22, 3, 2, 0}, {124, 4, 1, 1}, {7, 1, 1, 1}})
        Find_Or_Add_Key_Entry(m.code, m.bar_number, m.detail, m.part_index);
    KavStream out;
    Dru_Write_Print_List(&out, PRINT_LIST_SAVE, 1);
    const std::string& t = out.Text();
    // The point check of each row written ends with its utilisation: one
    // row per 0.02 m step, the larger of the two within 0.01 m.
    std::vector<std::string> written;
    const std::string u_res = "Resultierende Ausnutzung am Nachweispunkt u\xCE\\res\xCEr\xCE" "b = ";
    for (auto at = t.find(u_res); at != std::string::npos; at = t.find(u_res, at + 1))
        written.push_back(t.substr(at + u_res.size(), 5));
    EXPECT_EQ(written, (std::vector<std::string>{"0.600", "0.300"}));
    EXPECT_NE(t.find("Nachweis der Tragf\x84higkeit bei x = 2.04 m"), std::string::npos);
    EXPECT_NE(t.find("Detailnachweispunkte"), std::string::npos);
    EXPECT_NE(t.find("Fehlermeldungen"), std::string::npos);
    EXPECT_NE(t.find("an Stab 2, "), std::string::npos);
    EXPECT_NE(t.find("(Anfang)"), std::string::npos);
    EXPECT_NE(t.find("an Stab 3 ("), std::string::npos);
    EXPECT_NE(t.find(" an Stab 4"), std::string::npos);
    EXPECT_EQ(t.find("an Stab 1"), std::string::npos);  // other codes give no line
}

TEST_F(PrintListTest, BuiltUpChapterIsLeftOutWithoutDetailPointsOrMessages) {
    // No detail point and no message: no empty chapter.
    Component_Settings().Component_Variant = VARIANT_BUILT_UP;
    KavStream out;
    Dru_Write_Print_List(&out, PRINT_LIST_SAVE, 1);
    EXPECT_EQ(out.Text().find("Detailnachweispunkte"), std::string::npos);
    EXPECT_EQ(out.Text().find("Fehlermeldungen"), std::string::npos);
    // A message alone brings the chapter with it.
    Find_Or_Add_Key_Entry(110, 2, -1, 1);
    KavStream with_message;
    Dru_Write_Print_List(&with_message, PRINT_LIST_SAVE, 1);
    EXPECT_NE(with_message.Text().find("Detailnachweispunkte"), std::string::npos);
    EXPECT_NE(with_message.Text().find("an Stab 2, "), std::string::npos);
}

}  // namespace

namespace {

TEST_F(PrintListTest, EnvironmentListReplacesEveryOldVurFile) {
    Write_All(folder / "POS15VUR.KAV", "old result part\n");
    Write_All(folder / "POS1_VUR.KAV", "old list\n");
    Write_All(folder / "POS1-.KAV", "kept\n");
    EXPECT_EQ(Dru_Write_VUR_Print_List(1), 0);
    // The old result part is gone; in its place this run's (empty) part.
    EXPECT_EQ(Read_All(folder / "POS15VUR.KAV"), "");
    EXPECT_TRUE(std::filesystem::exists(folder / "POS1-.KAV"));
    // The list written is the driver's mode-0 list.
    Kav_Writer_Reset_State();
    KavStream expected;
    Dru_Write_Print_List(&expected, PRINT_LIST_ENVIRONMENT, 1);
    EXPECT_EQ(Read_All(folder / "POS1_VUR.KAV"), expected.Text());
}

}  // namespace

namespace {

TEST_F(PrintListTest, BearingPressureMaximumOfTheCodeInForce) {
    CheckRunState& runs = Check_Run_State();
    ASSERT_EQ(Alloc_Result_Buffer(runs.EC5_Results, BufferCode::EC5, {0.0}, {0.0, 4.0, 8.0}, {}), 1);
    ASSERT_EQ(Alloc_Result_Buffer(runs.Din1052_Results, BufferCode::DIN1052, {0.0}, {0.0, 4.0}, {}), 1);
    ResultBlock& ec5 = *runs.EC5_Results.Block(CHECK_TYPE_EC5_ULS);
    ResultBlock& din = *runs.Din1052_Results.Block(CHECK_TYPE_DIN_ULS);
    // Nothing checked yet, and only negative values: both read 0.
    EXPECT_DOUBLE_EQ(Max_Bearing_Pressure_Utilisation(), 0.0);
    ec5[SUPPORT_UTILISATION][0] = -0.4;
    EXPECT_DOUBLE_EQ(Max_Bearing_Pressure_Utilisation(), 0.0);
    ec5[SUPPORT_UTILISATION][1] = 0.7, ec5[SUPPORT_UTILISATION][2] = 1.15;
    din[SUPPORT_UTILISATION][1] = 0.55;
    EXPECT_DOUBLE_EQ(Max_Bearing_Pressure_Utilisation(), 1.15);
    Component_Settings().Design_Norm = NORM_DIN1052;
    Design_EC5_Nad_Params = nullptr;
    EXPECT_DOUBLE_EQ(Max_Bearing_Pressure_Utilisation(), 0.55);
}

TEST_F(PrintListTest, CheckMessageTableKeepsOrderAndAtMost500) {
    Clear_Conn_Message_Register();
    Find_Or_Add_Key_Entry(110, 3, -1, 2);
    Find_Or_Add_Key_Entry(22, 1, 4, 0);
    Find_Or_Add_Key_Entry(110, 3, -1, 2);  // the same message once
    std::vector<CheckMessage> t = Check_Message_Table();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].code, 110);
    EXPECT_EQ(t[0].bar_number, 3);
    EXPECT_EQ(t[0].detail, -1);
    EXPECT_EQ(t[0].part_index, 2);
    EXPECT_EQ(t[1].code, 22);
    EXPECT_EQ(t[1].detail, 4);
    // A register filled past its size by hand still gives 500 rows.
    Conn_Message_Register().entries.assign(503, ConnMessageEntry{124, 7, 1, 0});
    t = Check_Message_Table();
    EXPECT_EQ(t.size(), 500u);
    EXPECT_EQ(t.back().bar_number, 7);
    Clear_Conn_Message_Register();
}

}  // namespace
