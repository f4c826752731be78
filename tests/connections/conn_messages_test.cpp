/*
 * Checks the German error and note texts of the connection design, looked up by number. The
 * lookups take no design code, so the text depends on the ScopedDesignCode object alive at the
 * call. Comparisons are byte by byte, trailing blanks included, against code page 850 strings, or
 * 1252 for the _Alt lookup. An error number without a text falls back to "Meldung Nr. N", while a
 * note without one gives an empty string.
 */
#include <gtest/gtest.h>

#include <string>

#include "conn_test_util.h"
#include "connections/conn_messages.h"
#include "platform/codepage.h"

namespace {

// Every code the connection design returns or reports.
std::vector<int> All_Codes() {
    std::vector<int> codes;
    // The ranges are taken without gaps, so they include numbers that have no text of their own,
    // such as 84 under EC5; these must still give the non-empty fallback.
    for (int c = 1; c <= 159; ++c) codes.push_back(c);
    for (int c = 1000; c <= 1022; ++c) codes.push_back(c);
    return codes;
}

}  // namespace

TEST(ConnMessages, EveryCodeHasAShortTextOfItsOwn) {
    for (const auto design : {ScopedDesignCode::EC5, ScopedDesignCode::DIN1052}) {
        ScopedDesignCode code(design);
        for (int c : All_Codes()) {
            SCOPED_TRACE(c);
            // The text of a code does not depend on the code asked before.
            Get_Connection_Error_Text(12);
            // Asking for 12 and then for 57 first would expose a lookup that leaves its last text
            // in place when it finds nothing for c. The result is kept as a std::string so that
            // the next call cannot alter it.
            const std::string after_12 = Get_Connection_Error_Text(c);
            Get_Connection_Error_Text(57);
            const std::string after_57 = Get_Connection_Error_Text(c);
            EXPECT_FALSE(after_12.empty());
            EXPECT_EQ(after_12, after_57);
            Get_Connection_Note_Text(6);
            // Notes are compared only with each other, not tested for being non-empty, because
            // many numbers are errors without a note.
            const std::string note_after_6 = Get_Connection_Note_Text(c);
            Get_Connection_Note_Text(1005);
            EXPECT_EQ(note_after_6, Get_Connection_Note_Text(c));
        }
        // Zero stands outside the fallback: it gives an empty text, not "Meldung Nr. 0".
        EXPECT_EQ(Get_Connection_Error_Text(0), "");
    }
}

TEST(ConnMessages, TextsOfTheCatalogues) {
    ScopedDesignCode code(ScopedDesignCode::EC5);
    EXPECT_EQ(Get_Connection_Error_Text(57),
              Cp850("gemäß ETA-11/0190, 4.2 dürfen Schrauben ") + "\x8C \xF2" +
                  " 8 mm nur in die Holzarten Fichte, Tanne oder Kiefer eingeschraubt werden");
    // The literal is split after \xF3 because a hex escape takes in every hex digit that follows;
    // joined, the 4 of "4 d" would become part of the escape.
    EXPECT_EQ(Get_Connection_Error_Text(60), "Schrauben mit d\xF3" "4 d\x81rfen nur in NKL 1 verwendet werden (ETA-11/0190, 1.2)");
    EXPECT_EQ(Get_Connection_Error_Text(128),
              "Der charaktistische Wert des Ausziehparameters fax,k muss >= 50E-6 \xCB\xCB sein ");
    EXPECT_EQ(Get_Connection_Error_Text(12), "Stahl-Stahl-Verbindungen k\x94nnen nicht nachgewiesen werden");
    EXPECT_EQ(Get_Connection_Note_Text(1005),
              Cp850("gemäß ETA-11/0190, A.1.4.1 müssen bei Douglasien und bei nicht vorgebohrten Schrauben die "
                    "Mindestabstände in Faserrichtung um 50% erhöht werden "));
    EXPECT_EQ(Get_Connection_Note_Text(1002),
              Cp850("Bei einschnittigen Verbindungen mit Holzschrauben darf der charakteristische Wert der "
                    "Tragfähigkeit Fv,Rk infolge der Seilwirkung um einen Anteil ") +
                  "\xA3" + "Rk erh\x94ht werden ");
    // 14 and 20 differ only in side or middle member and in the equation cited, so this pair
    // catches swapped entries.
    EXPECT_EQ(Get_Connection_Error_Text(14), Cp850("Seitenholz zu dünn, Spaltgefahr gem. Gl. (8.19)"));
    EXPECT_EQ(Get_Connection_Error_Text(20), Cp850("Mittenholz zu dünn, Spaltgefahr gem. Gl. (8.18)"));
    // 24 has only a DIN 1052 text: it shows that.
    EXPECT_EQ(Get_Connection_Error_Text(24),
              "Mindestholzdicke (24mm) des Mittenholz unterschritten, gem. DIN 1052, 7.2.3(1)");
    EXPECT_EQ(Get_Connection_Error_Text(84), "Meldung Nr. 84");
    EXPECT_EQ(Get_Connection_Note_Text(23), "Mindestabstand senkrecht zur Faserrichtung a2 unterschritten ");
    // Unlike error 84 above, a note without a text gives no numbered fallback.
    EXPECT_EQ(Get_Connection_Note_Text(5), "");
    EXPECT_EQ(Get_Connection_Note_Text_Alt(1006),
              Cp1252("gemäß ETA-11/0190, 4.2 dürfen Schrauben mit d >= 8 mm ohne Vorbohren nur in die Holzarten "
                     "Fichte, Tanne oder Kiefer eingeschraubt werden "));
}

TEST(ConnMessages, AnnexNotesNeedTheAnnexRules) {
    {
        // With 0 as second argument the two notes shrink to a single blank, which is not the empty
        // string of an unknown note. A caller testing only empty() would treat it as a text.
        ScopedDesignCode code(ScopedDesignCode::EC5, 0);
        EXPECT_EQ(Get_Connection_Note_Text(1000), " ");
        EXPECT_EQ(Get_Connection_Note_Text(1001), " ");
    }
    {
        ScopedDesignCode code(ScopedDesignCode::EC5, 1);
        EXPECT_NE(Get_Connection_Note_Text(1000).find("ETA-03/0050"), std::string::npos);
    }
    // Under DIN 1052 note 1000 has a text without any second argument here, and it cites a
    // different approval than under EC5.
    ScopedDesignCode code(ScopedDesignCode::DIN1052);
    EXPECT_NE(Get_Connection_Note_Text(1000).find("Z-9.1-434"), std::string::npos);
}

TEST(ConnMessages, Din1052Wording) {
    ScopedDesignCode code(ScopedDesignCode::DIN1052);
    EXPECT_EQ(Get_Connection_Error_Text(23), "Mindestabstand senkrecht zur Faserrichtung a2 unterschritten ");
    // 49 and 51 share their wording except for 30 mm against 80 mm, so a mix-up of the two shows
    // only in the number.
    EXPECT_EQ(Get_Connection_Error_Text(49), Cp850("gemäß Z-9.1-614, 4.5 muss die Seitenholzdicke mindestens 30 mm betragen"));
    EXPECT_EQ(Get_Connection_Error_Text(51), Cp850("gemäß Z-9.1-614, 4.5 muss die Seitenholzdicke mindestens 80 mm betragen"));
    EXPECT_EQ(Get_Connection_Error_Text(64),
              Cp850("Holzwerkstoff- und Stahlplatten sollten gemäß ETA-12/0114, 4.2.2 nur auf der Schraubenkopfseite "
                    "angebracht sein"));
    // The fallback depends on the design code: a number can have a text under one code and only
    // its number under the other, as 24 and 13 show.
    EXPECT_EQ(Get_Connection_Error_Text(13), "Meldung Nr. 13");
    EXPECT_EQ(Get_Connection_Note_Text(1010), Cp850("Abminderung von Rax auf 70% gemäß DIN 1052, 12.8.3(3) "));
    EXPECT_EQ(Get_Connection_Note_Text(1004), "");
    // Texts are owned: a later call does not change an earlier text.
    const std::string first = Get_Connection_Error_Text(12);
    const std::string second = Get_Connection_Error_Text(64);
    EXPECT_EQ(first, "Stahl-Stahl-Verbindungen k\x94nnen nicht nachgewiesen werden");
    EXPECT_NE(first, second);
}
