/*
 * Writes a CLT product to a temporary file and reads it back, then feeds the reader hand-written
 * bodies of versions 1, 2 and 3, among them an oversized layer count, truncated text and over-long
 * names. The writer and the reader share one stream position, so a written body must be rewound
 * before it is read. The reader returns whether it succeeded, and the tests hold it to leaving the
 * product's name and layer count alone when it fails.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "materials/clt.h"

namespace {

struct File {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f{std::tmpfile(), &std::fclose};
    explicit File(const std::string& text = "") {
        std::fputs(text.c_str(), f.get());
        std::rewind(f.get());
    }
    // Leaves the stream at its end, so a caller that goes on to read the product has to rewind
    // again.
    std::string Text() {
        std::rewind(f.get());
        std::string s;
        for (int c; (c = std::fgetc(f.get())) != EOF;) s += static_cast<char>(c);
        return s;
    }
};

TEST(UserClt, WriteAndReadBack) {
    CltProduct p;
    p.name = "Mein Brett sperrholz";
    p.narrow_faces_glued = 1;
    p.adhesive_temperature_resistant = 1;
    p.fv_k = 2.5;
    p.fr_k = 1.1;
    p.ftor_k = 2.4;
    p.charring_rate = 0.65;
    p.layer_count = 2;
    // The initialiser runs material type, grade, direction, thickness, while a layer row in the
    // file starts with the direction: {2, 3, 1, 20.5} becomes "1  2 3  20.500000".
    p.layers[0] = {0, 5, 0, 40.0};
    p.layers[1] = {2, 3, 1, 20.5};
    File file;
    Write_User_Clt_Material(file.f.get(), &p);
    // Blanks in the name are stored as byte FE, which keeps the name a single word. The literals
    // are split because the B of "Brett" would otherwise be read as a further hex digit of the
    // escape.
    EXPECT_EQ(file.Text(),
              " 3\n Mein\xFE" "Brett\xFE" "sperrholz\n 1 1  2.500000  1.100000  2.400000 0.650000 2\n"
              " 0  0 5  40.000000\n 1  2 3  20.500000\n");
    std::rewind(file.f.get());
    CltProduct q;
    ASSERT_TRUE(Read_User_Clt_Material(file.f.get(), &q));
    EXPECT_EQ(q.name, p.name);
    EXPECT_EQ(q.adhesive_temperature_resistant, 1);
    EXPECT_EQ(q.fr_k, 1.1);
    EXPECT_EQ(q.layer_count, 2);
    EXPECT_EQ(q.layers[1].material_type, 2);
    EXPECT_EQ(q.layers[1].grade, 3);
    EXPECT_EQ(q.layers[1].direction, 1);
    EXPECT_EQ(q.layers[1].thickness, 20.5);
}

TEST(UserClt, OlderVersionsBoundsAndBadInput) {
    // These presets show which fields an older body leaves untouched.
    CltProduct p;
    p.fr_k = 0.9;
    p.charring_rate = 0.7;
    p.adhesive_temperature_resistant = 1;
    // Version 1 has one flag, then fv_k, ftor_k and the layer count; version 2 below puts fr_k
    // between the two strengths.
    File v1(" 1\n Alt\n 1  2.0 2.5 1\n 0  0 5  30.0\n");
    ASSERT_TRUE(Read_User_Clt_Material(v1.f.get(), &p));
    EXPECT_EQ(p.name, "Alt");
    EXPECT_EQ(p.fv_k, 2.0);
    EXPECT_EQ(p.ftor_k, 2.5);
    EXPECT_EQ(p.fr_k, 0.9);           // not in version 1
    EXPECT_EQ(p.charring_rate, 0.7);  // not in version 1
    EXPECT_EQ(p.layer_count, 1);
    File v2(" 2\n Zwei\n 0  2.0 1.2 2.5 0\n");
    ASSERT_TRUE(Read_User_Clt_Material(v2.f.get(), &p));
    EXPECT_EQ(p.fr_k, 1.2);
    EXPECT_EQ(p.layer_count, 0);
    // A layer count beyond the record is limited to 20 layers.
    std::string many = " 3\n Viele\n 0 0  2 1 2 0.7 25\n";
    // All 25 announced rows are present, so only the limit is tested, not a short body.
    for (int i = 0; i < 25; ++i) many += " 0  0 5  20.0\n";
    File big(many);
    ASSERT_TRUE(Read_User_Clt_Material(big.f.get(), &p));
    EXPECT_EQ(p.layer_count, 20);
    // Truncated or garbled bodies change nothing.
    for (const char* bad : {"", " 3\n", " 3\n Kurz\n 0 0 x", " 3\n Kurz\n 0 0  2 1 2 0.7 3\n 0  0 5  20.0\n"}) {
        // The last body announces three layers but holds one; a reader that stored values as it
        // went would already have replaced "Viele" and the 20 layers.
        CltProduct before = p;
        File f(bad);
        EXPECT_FALSE(Read_User_Clt_Material(f.f.get(), &p)) << bad;
        EXPECT_EQ(p.name, before.name);
        EXPECT_EQ(p.layer_count, before.layer_count);
    }
    // A name longer than the record's 255 bytes is written shortened, so
    // that the body reads back; reading never takes more than 255 bytes.
    CltProduct longer = p;
    longer.name = std::string(300, 'a');
    File written;
    Write_User_Clt_Material(written.f.get(), &longer);
    std::rewind(written.f.get());
    ASSERT_TRUE(Read_User_Clt_Material(written.f.get(), &longer));
    EXPECT_EQ(longer.name, std::string(255, 'a'));
    CltProduct before = p;
    // Unlike the writer, the reader does not shorten: a 300-byte name makes the whole body fail.
    File too_long(" 3\n " + std::string(300, 'b') + "\n 0 0  2 1 2 0.7 0\n");
    EXPECT_FALSE(Read_User_Clt_Material(too_long.f.get(), &p));
    EXPECT_EQ(p.name, before.name);
    // An empty name is written so that the body still reads back.
    CltProduct empty;
    File out;
    Write_User_Clt_Material(out.f.get(), &empty);
    std::rewind(out.f.get());
    EXPECT_TRUE(Read_User_Clt_Material(out.f.get(), &empty));
    double v = 0;
    Limit_Clt_Strength_Input(&v);
    EXPECT_EQ(v, 0.01);
    v = 0.02;
    Limit_Clt_Strength_Input(&v);
    EXPECT_EQ(v, 0.02);
}

}  // namespace
