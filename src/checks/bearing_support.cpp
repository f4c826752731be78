// The bearing record of a support (checks/bearing_support.h): the effective
// contact length of DIN EN 1995-1-1, 6.1.5(1) and DIN 1052, 10.2.4 with its
// parts, and k_c,90 as the check takes it with the reason for it, evaluated
// once per support for a check run.

#include "checks/bearing_support.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "checks/bearing_check.h"
#include "checks/result_buffers.h"
#include "model/bars.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "platform/codepage.h"

namespace {

// `format` must hold exactly one conversion for a double. Text beyond 63 characters is cut off
// rather than written past the buffer.
std::string Format(const char* format, double v) {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

std::string mm(double v) { return Format("%.0lf mm", v); }

// A length of the contact line: whole millimetres where it is one, else to
// a tenth.
std::string Length_mm(double v) {
    // The tolerance matches the tenth printed otherwise: 99.97 gives "100 mm" instead of "100.0
    // mm", while 37.5 keeps its decimal.
    return std::abs(v - std::round(v)) < 0.05 ? Format("%.0lf mm", std::round(v)) : Format("%.1lf mm", v);
}

// The extension allowed on each side: 30 mm (DIN EN 1995-1-1, 6.1.5(1);
// DIN 1052, 10.2.4), 15 mm under DIN EN 1995-1-1 on floors of beams or
// planks of material types 10 and 11 in loading mode 5.
double Allowed_Extension(bool ec5) {
    const ComponentSettings& c = Component_Settings();
    const int type = c.material_type[0];
    const bool floor = c.Component_Variant == VARIANT_FLOOR;
    // Only entry 0 of the material types and loading modes counts, and all the conditions must
    // hold together; a floor_kind other than 2 or -1 falls back to 30 mm.
    return ec5 && floor && (type == 10 || type == 11) && c.loading_mode[0] == 5 &&
                   (c.floor_kind == 2 || c.floor_kind == -1)
               ? 15.0
               : 30.0;
}

// Millimetres without the noise of metres times 1000.
double Clean_mm(double v) { return std::round(v * 1e6) / 1e6; }

}  // namespace

// Each side is limited on its own and both extensions are added to l. With l = 100, c = 30, timber
// {0, 500} and l1 {infinity, 40}, the start side gets 0 (Timber), the end side 40 / 2 = 20
// (HalfDistance), and lef is 120.
EffectiveContact Effective_Contact(double l, double c, const std::array<double, 2>& timber,
                                   const std::array<double, 2>& l1) {
    EffectiveContact e;
    e.l = l;
    e.c = c;
    e.lef = l;
    for (std::size_t s = 0; s < 2; ++s) {
        ContactSide& side = e.side[s];
        side.timber = std::max(timber[s], 0.0);
        side.l1 = l1[s];
        // The order of this table decides ties, so it has to follow the order of ContactLimit. An
        // infinite l1 stays infinite when halved and so never undercuts a finite limit.
        const std::array<std::pair<double, ContactLimit>, 4> limits{{{c, ContactLimit::Extension},
                                                                     {side.timber, ContactLimit::Timber},
                                                                     {l, ContactLimit::Length},
                                                                     {side.l1 / 2, ContactLimit::HalfDistance}}};
        side.extension = limits[0].first;
        side.limit = limits[0].second;
        // The strict comparison keeps the earlier entry when two are equal: c = 30 with 30 mm of
        // timber reports Extension.
        for (const auto& [value, limit] : limits)
            if (value < side.extension) {
                side.extension = value;
                side.limit = limit;
            }
        // A negative l or l1 must not shorten the contact length, so the extension stops at 0
        // while the limit that caused it stays recorded.
        side.extension = std::max(side.extension, 0.0);
        e.lef += side.extension;
    }
    return e;
}

// Node positions are in metres along the whole beam, l is in millimetres. For a node 1.2 m from
// the beam's start and l = 100, the start side has 1200 - 50 = 1150 mm; at the first node 0 - 50
// is raised to 0.
std::array<double, 2> Timber_Beyond_Contact(const BeamBar* bar, double l) {
    if (!bar) return {0.0, 0.0};
    const BeamBar* first = bar;
    while (const BeamBar* b = Previous_Bar(first)) first = b;
    const BeamBar* last = bar;
    while (const BeamBar* b = Next_Bar(last)) last = b;
    const double x = bar->start_x;
    const double end = last->start_x + std::max(last->length, 0.0);
    // The distances are rounded before l / 2 comes off, because Effective_Contact compares them
    // exactly: noise that turned 30 mm into 29.999999999 would report Timber instead of Extension.
    return {std::max(Clean_mm(1000.0 * (x - first->start_x)) - l / 2, 0.0),
            std::max(Clean_mm(1000.0 * (end - x)) - l / 2, 0.0)};
}

SupportBearing Evaluate_Support_Bearing(const BeamBar* bar, bool ec5) {
    SupportBearing r;
    // The default record goes back with `evaluated` false, so readers have to test that flag
    // before they use the values.
    if (!bar || !bar->element) return r;
    const TimberElement& e = *bar->element;
    r.evaluated = true;
    r.ec5 = ec5;
    // This one length feeds the extensions, the clear distances and the k_c,90 rule, which keeps
    // them consistent when a narrow support is raised to the minimum.
    const double a = Bearing_Contact_Length(e.support_width, ec5);
    r.contact = Effective_Contact(a, Allowed_Extension(ec5), Timber_Beyond_Contact(bar, a),
                                  Support_Clear_Distances(bar, a));
    // The material's own k_c,90 of the parts that bear; the rule replaces it
    // for the members it knows.
    BearingValues v;
    (ec5 ? NchwEC5_Get_Bearing_Values : Nchw1052_Get_Bearing_Values)(nullptr, e.bearing_part, v);
    r.rule = Support_Kc90(bar, a, v.kc90[0]);
    std::array<double, 2> automatic = v.kc90;
    // For the remaining reasons the rule's value replaces the material's, even where it is 1.0. A
    // part at 0 does not bear and must stay 0: {1.2, 0} with a rule value of 1.5 becomes {1.5, 0}.
    if (r.rule.reason != Kc90Reason::Material && r.rule.reason != Kc90Reason::Clt)
        for (double& k : automatic)
            if (k > 0) k = r.rule.value;
    r.kc90_automatic = automatic[0];
    // A k_c,90 the user gave holds under both codes (at least 1.0); under
    // DIN 1052 an entered 0 leaves the choice to the program.
    r.kc90_entered = e.kc90_auto == 0 && (ec5 || e.kc90 > 0);
    if (r.kc90_entered) {
        r.kc90 = {std::max(e.kc90, 1.0), std::max(e.kc90, 1.0)};
    } else {
        r.kc90 = automatic;
        // Only a value the program chose gets a condition text; for an entered one the string
        // stays empty.
        r.kc90_condition = Kc90_Condition_Text(r.rule, automatic[0]);
    }
    return r;
}

void Evaluate_Support_Bearings(ResultBuffer& buffer) {
    const bool ec5 = buffer.code == BufferCode::EC5;
    // Records pair with support points by index, so both vectors need the same length; assigning
    // fresh records also drops those of an earlier run.
    buffer.bearing.assign(buffer.bar_support.size(), SupportBearing{});
    for (std::size_t i = 0; i < buffer.bar_support.size(); ++i)
        buffer.bearing[i] = Evaluate_Support_Bearing(buffer.bar_support[i], ec5);
}

std::string Contact_Length_Text(const EffectiveContact& contact) {
    auto side = [&](std::size_t s) {
        const ContactSide& d = contact.side[s];
        std::string why;
        switch (d.limit) {
        case ContactLimit::Extension: why = "höchstens " + Length_mm(contact.c); break;
        case ContactLimit::Timber: why = "Holz über den Lagerrand a = " + Length_mm(d.timber); break;
        case ContactLimit::Length: why = "l = " + Length_mm(contact.l); break;
        // This limit wins only by being smaller than the finite c, so l1 is finite here and can be
        // printed.
        case ContactLimit::HalfDistance: why = "l╬\\1╬r/2 = " + Length_mm(d.l1 / 2); break;
        }
        return std::string(s == 0 ? "links + " : "rechts + ") + Length_mm(d.extension) + " (" + why + ")";
    };
    // The pieces from `side` are still unconverted; the whole line passes through Cp850 once,
    // here.
    return Cp850("l = " + Length_mm(contact.l) + ", " + side(0) + ", " + side(1) + ": l╬\\ef╬r = " +
                 Length_mm(contact.lef));
}

std::string Kc90_Condition_Text(const Kc90Choice& k, double value) {
    // These bytes are joined to text that Cp850 has already converted and do not go through it
    // themselves.
    const std::string ge = "\xF2", le = "\xF3";
    const std::string member = k.member == Kc90Member::Glulam ? "Brettschichtholz" : "Nadelvollholz";
    const std::string bearing = k.bearing == Kc90Bearing::Discrete ? "Einzelauflager" : "kontinuierliche Auflagerung";
    // The comparison sign follows the reason, not a new comparison, so the text cannot contradict
    // the rule's choice. With l1 = 500 and h = 200 it sets 500 mm against 2h = 400 mm.
    const std::string l1 = std::isinf(k.l1) ? "kein benachbartes Lager, keine Einzellast"
                                             : Cp850("l╬\\1╬r = ") + mm(k.l1) +
                                                   (k.reason == Kc90Reason::ShortDistance ? " < " : " " + ge + " ") +
                                                   "2h = " + mm(2 * k.h);
    switch (k.reason) {
    case Kc90Reason::Increased:
        // The contact length is named only for glulam on discrete supports, the one case where the
        // 400 mm limit is a condition of the increase.
        return member + ", " + bearing + ", " + l1 +
               (k.member == Kc90Member::Glulam && k.bearing == Kc90Bearing::Discrete
                    ? ", l = " + mm(k.l) + " " + le + " 400 mm"
                    : "");
    case Kc90Reason::ShortDistance: return member + ", " + l1;
    case Kc90Reason::LongContact: return member + ", " + bearing + ", l = " + mm(k.l) + " > 400 mm";
    case Kc90Reason::BuiltUp:
        return Cp850("Gurt oder unteres Teil des zusammengesetzten Querschnitts liegt auf, keine Erhöhung");
    case Kc90Reason::Clt: return Cp850("Brettsperrholz, keine Erhöhung");
    case Kc90Reason::Material: break;
    }
    // Material ends up here, and `value` picks the wording: exactly 1.0 says that the increase is
    // reserved for other materials, a different value that it is the material's own.
    return Cp850(value == 1.0 ? "erhöht nur für Nadelvollholz und Brettschichtholz" : "Wert des Werkstoffs");
}
