// The catalogue of standards that the national-annex prints cite.

#include <gtest/gtest.h>

#include "nad/nad_catalogue.h"
#include "nad_fixture.h"
#include "platform/codepage.h"

namespace {

// Compares the citation texts and literature lines of the standards, looked up by number, with
// literal German strings. The literature lines also depend on the active annex set, so that test
// ships one, builds the list, sets a name and activates it before asking.
class NadCatalogue : public NadTree {};

struct TextCase {
    int key, with_edition, short_form;
    const char* expected;   // UTF-8
};

TEST_F(NadCatalogue, ReferencesInTheirFourFormsAndTheOlderEditions) {
    const TextCase cases[] = {
        {4, 0, 0, "EN 1992-1-1 (EC 2, Hochbau)"},
        {4, 1, 1, "EC 2 (1.11)"},
        {4, 1, 0, "EN 1992-1-1 (EC 2, Hochbau, 1.11)"},
        {19, 0, 0, ""},
        {1, 1, 0, "DIN 1045-1 (7.01) mit Ber.2 (6.05)"},
        {1, 1, 1, "DIN 1045-1 (7.01)"},
        {2, 1, 1, "DIN-Fb 102 (3.03)"},
        {3, 1, 1, "ÖN B 4700 (6.01)"},
        {13, 1, 0, "EN 1993-1-8 (EC 3, Anschlüsse, 12.10)"},
        {29, 0, 1, "EC 9-1-1"},
        {33, 1, 1, ""},
        {-1, 0, 0, ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(Nad_Standard_Text(c.key, c.with_edition, c.short_form), Cp850(c.expected)) << c.key;
    // The switch changes the DIN keys only as far as checked here: key 1 goes from 7.01 to 8.08
    // and loses its "mit Ber.2" addition, while key 4 stays at 1.11.
    Set_Old_Norm_Editions(0);
    EXPECT_EQ(Nad_Standard_Text(1, 1, 0), "DIN 1045-1 (8.08)");
    EXPECT_EQ(Nad_Standard_Text(1, 1, 1), "DIN 1045-1 (8.08)");
    EXPECT_EQ(Nad_Standard_Text(2, 1, 0), "DIN-Fachbericht 102 (3.09)");
    EXPECT_EQ(Nad_Standard_Text(4, 1, 1), "EC 2 (1.11)");
}

TEST_F(NadCatalogue, LiteratureNamesTheGermanAnnexOnlyUnderDeutschland) {
    Ship("Deutschland");
    Nad_Init_List();
    Nad_Set_Active_Name("Deutschland");
    Nad_Activate();
    std::vector<std::string> lines;
    EXPECT_EQ(Nad_Standard_Literature(19, lines), 6);
    EXPECT_EQ(lines[3], "EN 1995-1-1/NA, Nationaler Anhang zur EN 1995-1-1, Ausgabe Dezember 2010");
    Nad_Set_Active_Name("EC-Standardparameter");
    Nad_Activate();
    // Without the German annex, number 19 yields 3 lines instead of 6.
    EXPECT_EQ(Nad_Standard_Literature(19, lines), 3);
    EXPECT_EQ(lines[0], "EN 1995-1-1, Eurocode 5: Bemessung und Konstruktion von Holzbauten -");

    lines = {"bleibt"};
    // A count of 0 leaves the caller's vector as it was, while number 40 counts 1 and replaces it
    // with one empty line. A caller must look at the count before using the lines.
    EXPECT_EQ(Nad_Standard_Literature(6, lines), 0);
    EXPECT_EQ(lines, std::vector<std::string>{"bleibt"});
    EXPECT_EQ(Nad_Standard_Literature(40, lines), 1);
    EXPECT_EQ(lines, std::vector<std::string>{""});
    // No invented authors of the commentary.
    EXPECT_EQ(Nad_Standard_Literature(0, lines), 3);
    EXPECT_EQ(lines[1], Cp850("Erläuterungen zu DIN 1045 Beton und Stahlbeton, Ausgabe 07.88,"));
    Set_Old_Norm_Editions(0);
    EXPECT_EQ(Nad_Standard_Literature(1, lines), 3);
}

}  // namespace
