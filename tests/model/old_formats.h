#pragma once
// Texts of older format versions, as the programs of those versions wrote
// them: the section "globale Daten" and the element block of a bar. Shared by
// the model's section tests and the whole-file tests of the shell.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "nad/nad_ec2.h"
#include "nad/nad_ec3.h"
#include "nad/nad_ec5.h"
#include "nad/nad_legacy.h"
#include "platform/files.h"

// The national-annex block of versions 30 to 33: a copy of the values of the
// component's set after "ACTIV_NAD_EC2" (concrete, steel and timber blocks,
// then the load factors), here those of "EC-Standardparameter".
inline std::string old_standard_annex_block() {
    NadEC2Params ec2;
    NadEC3Params ec3;
    NadEC5Params ec5;
    Nad_Init_EC2_Block(&ec2);
    Nad_Init_EC3_Block(&ec3);
    Nad_Init_EC5_Block(&ec5);
    NadLegacyFactors factors;
    Nad_Init_Legacy_Factors(&factors);
    FilePtr f(std::tmpfile());
    if (!f) return {};
    std::FILE* out = f.get();
    std::fputs("ACTIV_NAD_EC2\n", out);
    Nad_Write_EC2_Block(out, &ec2);
    std::fprintf(out, "\n EC3 Parameter\n %d\n", ec3.code);
    Nad_Write_EC3_Block(out, &ec3);
    std::fputs("\n EC5 Parameter\n", out);
    Nad_Write_EC5_Block(out, &ec5);
    std::fputs("\n Lastfaktoren\n", out);
    for (const auto& situation : factors.gamma)
        for (const NadGammaPair& g : situation) std::fprintf(out, " %f %f\n", g.sup, g.inf);
    for (const NadPsiTriple& p : factors.psi) std::fprintf(out, " %f %f %f\n", p.psi0, p.psi1, p.psi2);
    std::rewind(out);
    std::string text;
    for (int ch; (ch = std::fgetc(out)) != EOF;) text.push_back(static_cast<char>(ch));
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// A file of format version v as the program of that version wrote it, line by
// line as the section's table gives them.
inline std::string old_file(int v, const std::string& output_scope = " 9 9 9\n 9 9\n 9") {
    std::string t = "3\n" + std::to_string(v) + "\n";
    auto add = [&](const std::string& line) { t += line + "\n"; };
    add(" 0 0");
    add(" 1");
    add(" 1 1 1 1 1 0");
    add(" 1 0 0 0 0 0");
    add(" 8 9 8");
    // Part 2: glulam (DIN) from version 38 on, OSB before (a type inserted
    // at 2 raised the older numbers): grade 2 exists in both lists.
    add(" 2 7 3 2");
    add(" 0 0 0");
    add(output_scope);
    add("0 2 0.3 0.0");
    add("6.5 8.5 3 0 0 0.0");
    add(" YYYYYY");
    add(" 1 2 3 4 5");
    add(" 6 7 8 9");
    add(" XXXXX");
    add(" 0 11000 1 2");
    add(" 1 2 3 0 0 0 0 0 0");
    if (v >= 1) add("1 4 3 36 16 0.000005 0.000012");
    if (v >= 3) {
        add("1 0 1 1 1 1 0");
        add("0 1 1 1 60 1 0");
        add("0.8 4000 0.7 22 60 2 0");
    }
    if (v >= 52) {
        add("1 1 0 0 0 0 0 0");
        add("1 0 1 0 30 30 30 30");
        if (v >= 54) {
            add("0 0 0 0 30 30 30 30");
            add(" 0.7 0.7 0.7 0.7  30 30 30 30");
        }
        if (v >= 55) {
            add("0 0 0 0");
            add("0 0 0 0");
            add("20 20 20 20");
        }
        add("0 0 0 0 2 2 2 2");
        add("5 2 1 20 96 1.5 2.5 0.02");
        if (v >= 56) {
            add("1 0 1 1 0");
            add("1 0");
            add(v >= 64 ? " 40 20000 1 1 1 1 96 96 96 96" : " 40 20000 1 1");
            add(" 1.5 1 1 2  3 4 5 6");
        }
    }
    if (v >= 7) add("1 1.1");
    if (v >= 12) add("11500 9000 500 24000 14000 21000 2500");
    if (v >= 13)
        for (int part : {1, 2}) {
            add("0.9 1 1.2");
            add(std::to_string(12000 + part) + " 8000 600 22000 13000 20000 2400");
        }
    if (v >= 30) add("1");
    if (v >= 34) add("\n\nACTIV_NADNAME\n\xAE" "EC-Standardparameter\xAF");
    else if (v >= 30) add(old_standard_annex_block());
    if (v >= 36) {
        add("0 ");
        add("250 150 250  125 75 125");
    }
    if (v >= 37) add(" 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16");
    if (v >= 40) add(" 1 0 1 ");
    if (v >= 50) {
        add("0 0 0 1 0");
        add("0 0 0.0");
        add(" Mein\xFEProdukt");
        if (v >= 53) add(" 1 1  2.5  1.1  2.6 0.65 3");
        else if (v == 52) add(" 1 2.5 1.1 2.6 3");
        else add(" 1 2.5 2.6 3");
        add(" 1  0 5  40");
        add(" 0  0 5  20");
        add(" 1  0 5  40");
    }
    if (v >= 65) add("1 0.65");
    if (v >= 66)
        for (int k = 0; k < 3; ++k) add("1.1 1.2");
    return t;
}

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

inline std::string drop_last_words(const std::string& line, int n) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    words.resize(words.size() - static_cast<std::size_t>(n));
    std::string out;
    for (const auto& w : words) out += w + " ";
    return out;
}

// The block a program of format version v wrote for the same element: the
// lines that version did not know yet are left out (block without fastener
// positions, so its lines are numbered 1 to 37).
inline std::string block_of_version(const std::string& full, int v) {
    const auto lines = lines_of(full);
    EXPECT_EQ(lines.size(), 37u);
    auto known = [v](int n) {
        if (n <= 18) return true;
        const int since[] = {6, 10, 14, 15, 16, 17, 18, 19, 20, 30, 30, 30, 31, 32, 39, 41, 41, 59, 60};
        return v >= since[n - 19];
    };
    std::string out;
    for (int n = 1; n <= 37; ++n) {
        std::string line = lines[static_cast<std::size_t>(n - 1)];
        if (!known(n)) continue;
        if (n == 26 && v < 67) line = drop_last_words(line, v >= 62 ? 1 : 2);
        out += line + "\n";
    }
    return out;
}

