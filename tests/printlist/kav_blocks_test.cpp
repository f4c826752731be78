/*
 * Pins the exact text that the Kav_Write_ functions append to one output, blank lines included:
 * first for plain calls in sequence, then for user text that holds control bytes and a keyword.
 */
#include "fixture.h"
#include "printlist/kav_blocks.h"

using KavBlocksTest = PrintListTest;

TEST_F(KavBlocksTest, KeywordBlocksAsWritten) {
    Kav_Write_New_Page(&out);
    Kav_Write_Lib_Macro(&out, "BRTH");
    Kav_Write_Lib_Mask(&out);
    Kav_Write_Include(&out, "some/folder\\_ERG.KAV");
    Kav_Write_Contents(&out, "Fehlermeldungen und Warnungen der Berechnung", true);
    Kav_Write_Text_Block(&out, "Bemerkung:\nHolz trocken einbauen");
    Kav_Write_Message_Block(&out, "", 17);
    Kav_Write_Set_Flags(&out, 4295);
    Kav_Write_Set_Y_Position(&out, 256, "-0.25");
    Kav_Write_Set_Margins(&out, 257, 1.5);
    Kav_Write_Reset_Margins(&out, 257);
    EXPECT_EQ(out.Text(),
              "#NEWPAGE\n\n#LIBMACRO\n%EXEC%\\BRTH\\DATA\\BORT_KAV.MAC\n\n#LIBMASK\n%FONT%\\MASKEN.KAV\n"
              "\n#INCLUDE\n%PROJ%_ERG.KAV\n\n#CONTENTS\n Fehlermeldungen und Warnungen der Berechnung\n"
              "#SHOWTEXT\n Bemerkung:\n Holz trocken einbauen\n#END_OF_TEXT\n\n\n#TX\n REVADEDEV-Fehler 17.\n"
              "#SETFLAGS\n 4295\n\n#SETYPOS\n256 -0.25\n#SETMARGINS\n257 1.500000 0\n#SETMARGINS\n257 0 0\n");
}

TEST_F(KavBlocksTest, UserTextStaysInsideItsBlock) {
    // The space put before each line keeps #NEWPAGE from starting one, while 0xCE comes out as +
    // and 0xAF as a double quote.
    Kav_Write_Text_Block(&out, "a\xCE" "bfett\n#NEWPAGE\xAF");
    // Number 0 drops the "-Fehler" part, and the line break becomes a space.
    Kav_Write_Message_Block(&out, "x\ny", 0);
    EXPECT_EQ(out.Text(), "#SHOWTEXT\n a+bfett\n #NEWPAGE\"\n#END_OF_TEXT\n\n\n#TX\n REVADEDEV:\n x y\n");
}
