// Small helpers of the checks library: bounded copies of names and the mapping
// between the general check settings and the check set's parameter record.

#include "checkset/nchw_util.h"

#include "checkset/nchw_settings.h"

// Cuts and pads texts by bytes and copies the general check settings into the parameter record of
// the calculation. The record is a plain copy, so a setting changed later reaches it only through
// another call.
std::string Cut_Bytes(std::string_view text, std::size_t n) { return std::string(text.substr(0, n)); }

// Cutting first means that only the missing blanks are added: with width 5, "Beam12" becomes
// "Beam1" and "ab" gets three blanks.
std::string Pad_Name(std::string_view text, int width) {
    std::string s = Cut_Bytes(text, static_cast<std::size_t>(width < 0 ? 0 : width));
    s.append(static_cast<std::size_t>(width) - s.size(), ' ');
    return s;
}

// Undoes the padding; leading and inner blanks stay, and a text of blanks alone becomes empty.
std::string Trim_Trailing(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
    return std::string(text.substr(0, n));
}

// Fields of p that are not assigned here keep their values.
void Settings_To_NchwParam(const NchwGlobalSettings& g, int snow, NchwParam& p) {
    p.snow_above_1000m = snow;
    p.steel_combination_rule = g.din18800Combination;
    p.gamma_g_pair = g.gammaGChoice;
    p.gamma_c = g.gammaCPersistent;
    p.gamma_s = g.gammaSPersistent;
    p.gamma_c_accidental = g.gammaCAccidental;
    p.gamma_s_accidental = g.gammaSAccidental;
    p.gamma_c_fatigue = g.gammaCFatigue;
    p.gamma_s_fatigue = g.gammaSFatigue;
    p.gamma_c_earthquake = g.gammaCSeismic;
    p.gamma_s_earthquake = g.gammaSSeismic;
    p.service_class = g.serviceClass;
    p.standard_gamma_m = g.gammaMStandard;
    p.standard_kmod = g.kmodStandard;
    p.reserve = g.timberReserved;
    p.gamma_m = g.gammaMPersistent;
    p.gamma_m_earthquake = g.gammaMSeismic;
    p.gamma_m_accidental = g.gammaMAccidental;
    p.kdef = g.kdef;
    for (std::size_t i = 0; i < 5; ++i) p.kmod[i] = g.kmod[i];
    p.recommended_limits = g.deflectionStandard;
    // Filled by position: span before cantilever in each of the three pairs, so the order must not
    // change.
    p.limits = {g.limitQInstSpan,     g.limitQInstCantilever,     g.limitFinMinusGSpan,
                g.limitFinMinusGCantilever, g.limitFinMinusW0Span, g.limitFinMinusW0Cantilever};
}

NchwParam Settings_To_NchwParam() {
    NchwParam p;
    Settings_To_NchwParam(Nchw_Global_Settings(), Snow_Above_1000m(), p);
    return p;
}

