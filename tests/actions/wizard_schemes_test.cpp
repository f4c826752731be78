// The generators of the load-structuring assistant and the scheme table.

#include "xeinw_fixture.h"

#include <map>
#include <vector>

#include "actions/wizard_schemes.h"

namespace {

// Runs the scheme generators on chosen inputs and checks the actions, folders, load cases,
// imperfections and group names they leave behind. Input records and result lists are both global:
// a test changes an input, calls a generator, then walks the lists in their order. A test that
// generates more than once calls Free_XEinw_All in between, so that its counts start from empty
// lists; the input records outlive that call. Stored names are blank-padded CP850 bytes, which the
// helpers trim and convert before they are compared with UTF-8 literals.
std::string Name(const std::string& stored) { return To_Utf8(XEinw_Trimmed(stored), CodePage::CP850); }

// Keeps list order, so a comparison with the result checks the sequence of the actions as well as
// their names.
std::vector<std::string> Action_Names() {
    std::vector<std::string> out;
    for (auto& e : XEinw_Actions.items) out.push_back(Name(e->name));
    return out;
}

// Compares action pointers, not ids or names, and adds 1 for a match and 0 otherwise.
int Lfs_Of(const XEinw* e) {
    int n = 0;
    for (auto& lf : XEinw_Load_Cases.items) n += lf->action == e;
    return n;
}

// Holds only when the lists were empty before generating: id and number must both equal the
// one-based list position, without gaps. The name length is counted in stored bytes, where an
// umlaut takes one byte.
void Expect_Running_Identifiers() {
    int i = 1;
    for (auto& lf : XEinw_Load_Cases.items) {
        EXPECT_EQ(lf->id, i);
        EXPECT_EQ(lf->number, i);
        ++i;
    }
    i = 1;
    for (auto& e : XEinw_Actions.items) {
        EXPECT_EQ(e->id, i);
        EXPECT_EQ(e->number, i);
        EXPECT_EQ(static_cast<int>(e->name.size()), XEINW_NAME_LENGTH);
        ++i;
    }
}

// The count of 2 multiplies the load cases, not the actions: both belong to one action, and the
// second is told apart by its "(2)".
TEST_F(XEinwTest, BuildingSchemeWithTwoPermanentLoadCases) {
    Building_Scheme_Input.permanent = 2;
    Generate_Building_Scheme();
    ASSERT_EQ(XEinw_Actions.count(), 1);
    const XEinw* e = XEinw_Actions.at(0);
    // Compares the stored bytes untrimmed: 15 characters and 9 blanks fill the 24-byte field.
    EXPECT_EQ(e->name, Cp850("ständige Lasten         "));
    EXPECT_EQ(e->category, 1);
    EXPECT_EQ(e->psi_type, 1);
    EXPECT_EQ(e->duration, DURATION_PERMANENT);
    ASSERT_EQ(XEinw_Load_Cases.count(), 2);
    EXPECT_EQ(Name(XEinw_Load_Cases.at(1)->name), "Eigengewicht (2)");
    Expect_Running_Identifiers();
    EXPECT_EQ(XEinw_View_Norm, 0);
}

// Snow takes load cases 0 to 2 and wind 3 to 4. Only the alternative snow cases claim a group
// name, so the second name stays empty.
TEST_F(XEinwTest, BuildingSchemeSnowAlternativeAndWindAdditive) {
    Building_Scheme_Input.snow = 3;
    Building_Scheme_Input.wind = 2;
    Building_Scheme_Input.wind_alternative = 0;
    Generate_Building_Scheme();
    EXPECT_EQ(Action_Names(), (std::vector<std::string>{"Schneelasten", "Windlasten"}));
    EXPECT_EQ(Get_XEinw_Group_Name(0), XEinw_Padded("unterschiedliche Schneefelder", 41));
    EXPECT_EQ(Get_XEinw_Group_Name(1), "");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(XEinw_Load_Cases.at(i)->kind, 2);
        // The group number is one-based while Get_XEinw_Group_Name counts from zero: group 1 here
        // is the name at index 0.
        EXPECT_EQ(XEinw_Load_Cases.at(i)->group, 1);
    }
    for (int i = 3; i < 5; ++i) {
        // Kind 1 marks the additive cases. They carry group 1 as well, so the group number alone
        // does not tell them from the snow cases.
        EXPECT_EQ(XEinw_Load_Cases.at(i)->kind, 1);
        EXPECT_EQ(XEinw_Load_Cases.at(i)->group, 1);
    }
    EXPECT_EQ(XEinw_Actions.at(1)->duration, DURATION_MEDIUM);  // from the creator
}

// Group names are handed out in the order roof, snow, wind, accidental, earthquake.
TEST_F(XEinwTest, BuildingSchemeGroupsAToE) {
    BuildingSchemeInput& in = Building_Scheme_Input;
    // One load case per kind makes load case g the only one of action g, which lets the loop below
    // use a single index for name, group and load case.
    in.roof = in.snow = in.wind = in.accidental = in.earthquake = 1;
    Generate_Building_Scheme();
    const char* names[] = {"Dachlast-Stellungen", "unterschiedliche Schneefelder", "unterschiedliche Windrichtungen",
                           "unterschiedliche Sonderlasten", "unterschiedliche Erdbebenlasten"};
    for (int g = 0; g < 5; ++g) {
        EXPECT_EQ(XEinw_Trimmed(Get_XEinw_Group_Name(g)), names[g]);
        EXPECT_EQ(XEinw_Load_Cases.at(g)->group, g + 1);
        EXPECT_EQ(XEinw_Load_Cases.at(g)->kind, 2);
    }
    EXPECT_EQ(XEinw_Actions.at(3)->category, 6);
    EXPECT_EQ(XEinw_Actions.at(4)->category, 7);
}

// A lane without vehicle positions still gets its folder: 2 + 1 lanes give 3 folders, while 3 + 0
// + 1 positions give 4 load cases.
TEST_F(XEinwTest, BuildingSchemeLanesMakeFoldersAndTheLongNameIsCut) {
    BuildingSchemeInput& in = Building_Scheme_Input;
    in.lanes30 = 2;
    in.lane30_count = {3, 0};
    in.lane30_alternative = {1, 0};
    in.lanes160 = 1;
    in.lane160_count = {1};
    Generate_Building_Scheme();
    ASSERT_EQ(XEinw_Actions.count(), 2);
    EXPECT_EQ(XEinw_Actions.at(0)->name, "Verkehr 30 kN Fahrzeuge ");
    // This name fills all 24 bytes, so no padding blank follows, unlike the 30 kN name with its
    // single blank.
    EXPECT_EQ(XEinw_Actions.at(1)->name, "Verkehr 160 kN Fahrzeuge");
    ASSERT_EQ(XEinw_Folders.count(), 3);
    EXPECT_EQ(XEinw_Trimmed(XEinw_Folders.at(0)->name), "Spur 1");
    EXPECT_EQ(XEinw_Folders.at(0)->kind, XEINW_FOLDER_ALTERNATIVE);
    // Folder 1 is the second 30 kN lane, whose alternative flag is 0.
    EXPECT_EQ(XEinw_Folders.at(1)->kind, XEINW_FOLDER_ADDITIVE);
    ASSERT_EQ(XEinw_Load_Cases.count(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(XEinw_Load_Cases.at(i)->folder, XEinw_Folders.at(0));
        EXPECT_EQ(Name(XEinw_Load_Cases.at(i)->name), "30 kN Fahrzeug (1/" + std::to_string(i + 1) + ")");
    }
}

// The inputs keep their oversized values; the limit shows only in what is generated, here 9
// folders for 14 lanes and 9 for 12 runways.
TEST_F(XEinwTest, LaneCountsAreLimitedToNineInTheGenerators) {
    Building_Scheme_Input.lanes30 = 14;
    Steel_Scheme_Input.runways = 12;
    Generate_Building_Scheme();
    EXPECT_EQ(XEinw_Folders.count(), 9);
    Free_XEinw_All();
    Generate_Steel_Scheme();
    EXPECT_EQ(XEinw_Folders.count(), 9);
    Free_XEinw_All();
    Bridge_Scheme_Input(WIZARD_RAIL_BRIDGE_EC).lanes = 25;
    Generate_Rail_Bridge_EC();
    int tracks = 0;
    // A rail bridge also gets folders that are not tracks, so the tracks are counted by their
    // bridge type instead of by the length of the list.
    for (auto& o : XEinw_Folders.items) tracks += o->bridge_type == 21;
    EXPECT_EQ(tracks, 9);
}

// The requested count takes effect only with the view flag set and XEinw_No_Imperfections clear;
// the same input gives 0 imperfections with flags 0 and 2 with flags 1.
TEST_F(XEinwTest, ImperfectionsOnlyWhileTheEditorOffersThem) {
    Building_Scheme_Input.permanent = 1;
    Building_Scheme_Input.imperfections = 2;
    Generate_Building_Scheme();
    EXPECT_EQ(XEinw_Imperfections.count(), 0);  // view flags 0
    Free_XEinw_All();
    XEinw_View_Flags = 1;
    Generate_Building_Scheme();
    ASSERT_EQ(XEinw_Imperfections.count(), 2);
    EXPECT_EQ(XEinw_Trimmed(XEinw_Imperfections.at(1)->name), "Imperfektion (2)");
    EXPECT_DOUBLE_EQ(XEinw_Imperfections.at(1)->creep, 2.5);
    Free_XEinw_All();
    XEinw_No_Imperfections = 1;
    Steel_Scheme_Input.imperfections = 1;
    Steel_Scheme_Input.permanent = 1;
    Generate_Steel_Scheme();
    EXPECT_EQ(XEinw_Imperfections.count(), 0);
}

// New ids and numbers continue from the highest ones present, each on its own: id 7 leads to 8 and
// 9, number 3 leads to 4.
TEST_F(XEinwTest, NewIdentifiersGoOnBehindLoadCasesWithoutAction) {
    Add_Lf(7, 3, "uebrig", nullptr);
    // With the counter at zero, ids taken from it alone would start at 1 and could later meet the
    // existing 7.
    XEinw_Load_Cases.last_id = 0;
    Building_Scheme_Input.permanent = 2;
    Generate_Building_Scheme();
    ASSERT_EQ(XEinw_Load_Cases.count(), 3);
    EXPECT_EQ(XEinw_Load_Cases.at(1)->id, 8);
    EXPECT_EQ(XEinw_Load_Cases.at(2)->id, 9);
    EXPECT_EQ(XEinw_Load_Cases.at(1)->number, 4);
}

// Runway 2 has no positions and therefore gets neither an action nor a folder. Wind and accidental
// loads then take the first two group names, as the runway positions use a folder instead of a
// group.
TEST_F(XEinwTest, SteelSchemeRunwaysAndGroups) {
    SteelSchemeInput& in = Steel_Scheme_Input;
    in.runways = 2;
    in.positions = {10, 0};
    in.wind = 2;
    in.accidental = 1;
    Generate_Steel_Scheme();
    EXPECT_EQ(Action_Names(), (std::vector<std::string>{"Kranbahn 1", "Windlasten", "Sonderlasten"}));
    ASSERT_EQ(XEinw_Folders.count(), 1);
    EXPECT_EQ(XEinw_Trimmed(XEinw_Folders.at(0)->name), "alt. Stellungen Kranbahn 1");
    EXPECT_EQ(XEinw_Folders.at(0)->kind, XEINW_FOLDER_ALTERNATIVE);
    EXPECT_EQ(Lfs_Of(XEinw_Actions.at(0)), 10);
    EXPECT_EQ(Name(XEinw_Load_Cases.at(9)->name), "Kranbahn (1/10)");
    EXPECT_EQ(XEinw_Trimmed(Get_XEinw_Group_Name(0)), "unterschiedliche Windrichtungen");
    EXPECT_EQ(XEinw_Trimmed(Get_XEinw_Group_Name(1)), "unterschiedliche Sonderlasten");
    EXPECT_EQ(XEinw_Actions.at(2)->category, 6);
    EXPECT_EQ(XEinw_Actions.at(2)->psi_type, 11);
}

}  // namespace

namespace {

// The 103 load cases are 3 + 1 + 3 + 4 + 92, and the 92 of traffic split by folder type into 4 + 4
// + 4 + 40 + 40.
TEST_F(XEinwTest, RoadBridgeECWithItsDefaults) {
    Generate_Road_Bridge_EC();
    EXPECT_EQ(Action_Names(), (std::vector<std::string>{"ständige Lasten", "Vorspannung", "Stützensenkung",
                                                        "Temperaturlasten", "Verkehrslasten"}));
    ASSERT_EQ(XEinw_Load_Cases.count(), 103);
    Expect_Running_Identifiers();
    const int per_action[] = {3, 1, 3, 4, 92};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Lfs_Of(XEinw_Actions.at(i)), per_action[i]) << i;
    std::map<int, int> lfs_per_type;
    // Reads the folder without a null check, so it needs each load case of this scheme to lie in a
    // folder.
    for (auto& lf : XEinw_Load_Cases.items) ++lfs_per_type[lf->folder->bridge_type];
    EXPECT_EQ(lfs_per_type[12], 4);   // remaining area: 1 girder × 2 spans × left/right
    EXPECT_EQ(lfs_per_type[13], 4);   // footway
    EXPECT_EQ(lfs_per_type[16], 4);   // overloads: 2 lanes × 2 spans
    EXPECT_EQ(lfs_per_type[17], 40);  // tandem
    EXPECT_EQ(lfs_per_type[20], 40);  // LM3
    // Index 6 is the third settlement case, behind 3 permanent cases, 1 of prestress and 2 of
    // settlement.
    EXPECT_EQ(Name(XEinw_Load_Cases.at(6)->name), "wahrsch. ús (Achse 3)");
    // The prefix "wahrsch. " is 9 bytes long, so byte 9 holds the accented letter, which is 0xA3
    // in CP850.
    EXPECT_EQ(XEinw_Load_Cases.at(6)->name.substr(9, 1), "\xA3");
    for (auto& o : XEinw_Folders.items) EXPECT_EQ(o->kind, XEINW_FOLDER_BRIDGE);
    // "Hauptspur 2" lies in "alternative Spuren"; its inner folders below it.
    const XEinwOrdner* lane2 = nullptr;
    for (auto& o : XEinw_Folders.items)
        if (XEinw_Trimmed(o->name) == "Hauptspur 2") lane2 = o.get();
    ASSERT_TRUE(lane2);
    EXPECT_EQ(XEinw_Trimmed(lane2->parent->name), "alternative Spuren");
    EXPECT_EQ(XEinw_View_Norm, 5);
    EXPECT_EQ(XEinw_Load_Cases.at(8)->kind, 2);  // "Temperatur T+" alternative
}

// Traffic does not depend on the options. Being the first action created here, it gets the
// permanent class that the creator gives to a first action.
TEST_F(XEinwTest, BridgeWithEveryOptionOffMakesOnlyTraffic) {
    BridgeSchemeInput& in = Bridge_Scheme_Input(WIZARD_ROAD_BRIDGE_EC);
    in.options.fill(0);
    Generate_Road_Bridge_EC();
    EXPECT_EQ(Action_Names(), (std::vector<std::string>{"Verkehrslasten"}));
    EXPECT_EQ(XEinw_Actions.at(0)->id, 1);
    EXPECT_EQ(XEinw_Actions.at(0)->duration, DURATION_PERMANENT);
    // Comes to 88, as each of the 2 lanes has 2 overload, 20 tandem and 20 LM3 cases; that is 4
    // fewer than with the default options.
    EXPECT_EQ(XEinw_Load_Cases.count(), 4 + 2 * (2 + 20 + 20));
}

// The first index of positions picks the load model and the second the track. Models with a count
// of 0 leave no folder behind, so SW/0 is the only one below "Gleis 1".
TEST_F(XEinwTest, RailTrackWithOnlySwZero) {
    BridgeSchemeInput& in = Bridge_Scheme_Input(WIZARD_RAIL_BRIDGE_EC);
    in.options.fill(0);
    in.lanes = 1;
    in.positions[0][0] = 0;
    in.positions[1][0] = 2;
    in.positions[2][0] = 0;
    Generate_Rail_Bridge_EC();
    std::vector<std::string> folders;
    for (auto& o : XEinw_Folders.items) folders.push_back(XEinw_Trimmed(o->name));
    EXPECT_EQ(folders, (std::vector<std::string>{Cp850("Restflächenlasten (3.0 kN/m2)"), "Gleis 1",
                                                 "SW/0-Laststellungen Gleis 1"}));
    EXPECT_EQ(XEinw_Folders.at(3 - 1)->bridge_type, 23);
    EXPECT_EQ(Name(XEinw_Load_Cases.at(XEinw_Load_Cases.count() - 1)->name), "Gleis 1: SW/0 (2)");
    EXPECT_EQ(XEinw_Folders.at(2)->parent, XEinw_Folders.at(1));
}

// Zero lanes do not suppress the traffic action, and the single prestress load case comes from a
// count this test leaves untouched.
TEST_F(XEinwTest, UnbondedPrestressAloneUsesTheStoredCount) {
    BridgeSchemeInput& in = Bridge_Scheme_Input(WIZARD_ROAD_BRIDGE_EC);
    in.options.fill(0);
    in.options[BRIDGE_PRESTRESS_UNBONDED] = 1;
    in.lanes = 0;
    Generate_Road_Bridge_EC();
    EXPECT_EQ(Action_Names(), (std::vector<std::string>{"Vorspannung", "Verkehrslasten"}));
    EXPECT_EQ(XEinw_Trimmed(XEinw_Folders.at(0)->name), "ohne Verbund");
    EXPECT_EQ(XEinw_Folders.at(0)->bridge_type, 25);
    EXPECT_EQ(Lfs_Of(XEinw_Actions.at(0)), 1);
}

// Runs each generator twice: an earthquake count alone must not bring in an action of category 6,
// and an accidental count must add one at the end of the list, still without a folder of type 18.
TEST_F(XEinwTest, DinBridgesMakeNoEarthquakeFolder) {
    for (int slot : {WIZARD_ROAD_BRIDGE_DIN, WIZARD_FOOTBRIDGE_DIN, WIZARD_RAIL_BRIDGE_DIN}) {
        Free_XEinw_All();
        BridgeSchemeInput& in = Bridge_Scheme_Input(slot);
        in.earthquake = 2;
        in.accidental = 0;
        if (slot == WIZARD_ROAD_BRIDGE_DIN) Generate_Road_Bridge_DIN();
        if (slot == WIZARD_FOOTBRIDGE_DIN) Generate_Footbridge_DIN();
        if (slot == WIZARD_RAIL_BRIDGE_DIN) Generate_Rail_Bridge_DIN();
        for (auto& e : XEinw_Actions.items) EXPECT_NE(e->category, 6) << slot;
        in.accidental = 1;
        Free_XEinw_All();
        if (slot == WIZARD_ROAD_BRIDGE_DIN) Generate_Road_Bridge_DIN();
        if (slot == WIZARD_FOOTBRIDGE_DIN) Generate_Footbridge_DIN();
        if (slot == WIZARD_RAIL_BRIDGE_DIN) Generate_Rail_Bridge_DIN();
        ASSERT_EQ(XEinw_Actions.tail()->category, 6) << slot;
        for (auto& o : XEinw_Folders.items) EXPECT_NE(o->bridge_type, 18) << slot;
    }
    // Road DIN: one self-weight load case per girder, SLW positions per lane.
    Free_XEinw_All();
    Bridge_Scheme_Input(WIZARD_ROAD_BRIDGE_DIN).girders = 2;
    Generate_Road_Bridge_DIN();
    EXPECT_EQ(Name(XEinw_Load_Cases.at(1)->name), "Eg (HT 2)");
    int slw = 0;
    for (auto& lf : XEinw_Load_Cases.items) slw += lf->folder->bridge_type == 17;
    EXPECT_EQ(slw, 40);
}

TEST_F(XEinwTest, FootbridgeECFootwayPerGirderAndSpan) {
    BridgeSchemeInput& in = Bridge_Scheme_Input(WIZARD_FOOTBRIDGE_EC);
    in.girders = 2;
    // The count is a floating-point value and is not truncated, which would give one load case.
    in.earthquake = 1.5;  // two load cases
    Generate_Footbridge_EC();
    int footway = 0, quakes = 0;
    for (auto& lf : XEinw_Load_Cases.items) {
        footway += lf->folder->bridge_type == 13;
        quakes += lf->folder->bridge_type == 18;
    }
    // 2 girders × 2 spans × 2 sides make 8 load cases.
    EXPECT_EQ(footway, 2 * 2 * 2);
    EXPECT_EQ(quakes, 2);
    EXPECT_EQ(Action_Names().back(), "außergewöhnliche Lasten");
}

}  // namespace
