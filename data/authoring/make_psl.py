#!/usr/bin/env python3
"""Writes the output control files, the print and screen control files and
the default print and screen selections of the program folder (data/):

  OBJS0171.PSL  reinforced beam, DIN 1052        OBJS0271.PSL  the same, DIN EN 1995-1-1
  OBJS1171.PSL  built-up section, DIN 1052       OBJS1271.PSL  the same, DIN EN 1995-1-1
  OBJS2271.PSL  floor, DIN EN 1995-1-1
  L<v><c>71.PSL / X<v><c>71.PSL                  print / screen control file of each
  S<v><c>71.PSL / Y<v><c>71.PSL                  default print / screen selection

The keys are those the print-list writers, the result chapters and the
result menus ask (see data/SOURCES.md). Texts are code page 850, quoted
fields between the bytes 0xAE and 0xAF. Run from the repository root:
    python3 data/authoring/make_psl.py
"""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def q(text):
    return b"\xae" + text.encode("cp850") + b"\xaf"


# ---------------------------------------------------------------- print list
# (group key, name, entry name, [(kind, key, name, label)]); kind 2 marks the
# beam line tables (line-table settings), 0 every other table and graphic.
REINF = {2712, 2722, 2713, 2723, 2421, 6712, 6722, 6713, 6723, 6421,
         15722, 15742, 15723, 15743, 15727, 15730, 15747, 15750, 15728, 15731, 15748, 15751, 15732, 15752,
         15726, 15746, 15729, 15733, 15749, 15753, 15241, 15242, 15421, 15440,
         16722, 16742, 16723, 16743, 16421, 17722, 17742, 17723, 17743, 17421, 5459}

INPUT = (1, "Eingabe", "Eingabedaten", [
    (0, 1101, "Systemgrafik", "System"),
    (0, 1102, "Lastgrafik", "Lasten"),
    (0, 1001, "Material und Querschnitt", "Material"),
    (0, 1003, "Stababschnitte", "Stababschnitte"),
    (0, 1210, "Querschnittszeichnungen", "Querschnitte"),
    (0, 1005, "Lager", "Lager"),
    (0, 1204, "Lastbildtypen", "Lastbilder"),
    (0, 1007, "Einwirkungen (Tabelle)", "Einwirkungen"),
    (0, 1209, "Parameter des nationalen Anhangs", "Nationaler Anhang"),
    (0, 1009, "Nachweisoptionen", "Nachweisoptionen"),
])


def forces(base, prefix):
    """Plots and tables of a load case (base 2000) or an action (6000)."""
    return [
        (0, base + 701, prefix + "Durchbiegung (Grafik)", "w Grafik"),
        (2, base + 230, prefix + "Durchbiegung (Tabelle)", "w Tabelle"),
        (0, base + 712, prefix + "Biegemoment Verstärkung links", "M links"),
        (0, base + 702, prefix + "Biegemoment Hauptträger", "M Hauptträger"),
        (0, base + 722, prefix + "Biegemoment Verstärkung rechts", "M rechts"),
        (0, base + 713, prefix + "Querkraft Verstärkung links", "V links"),
        (0, base + 703, prefix + "Querkraft Hauptträger", "V Hauptträger"),
        (0, base + 723, prefix + "Querkraft Verstärkung rechts", "V rechts"),
        (2, base + 231, prefix + "Schnittgrößen (Tabelle)", "Schnittgrößen"),
        (0, base + 401, prefix + "Lagerkräfte (Tabelle)", "Lagerkräfte"),
        (0, base + 421, prefix + "Verbindungsmittelkräfte (Tabelle)", "VM-Kräfte"),
    ]


LOAD_CASES = (2, "Lastfälle", "Alle Lastfälle", forces(2000, ""))
ACTIONS = (3, "Einwirkungen", "Alle Einwirkungen", forces(6000, "Extr. "))

CAPACITY = (4, "Tragfähigkeit", "Tragfähigkeitsnachweis", [
    (0, 15701, "Durchbiegung (Grafik)", "w Grafik"),
    (2, 15230, "Durchbiegung (Tabelle)", "w Tabelle"),
    (0, 15722, "Biegemoment Verstärkung links", "M links"),
    (0, 15702, "Biegemoment Hauptträger", "M Hauptträger"),
    (0, 15742, "Biegemoment Verstärkung rechts", "M rechts"),
    (0, 15723, "Querkraft Verstärkung links", "V links"),
    (0, 15703, "Querkraft Hauptträger", "V Hauptträger"),
    (0, 15743, "Querkraft Verstärkung rechts", "V rechts"),
    (2, 15231, "Schnittgrößen (Tabelle)", "Schnittgrößen"),
    (0, 15727, "Biegespannung Holzverstärkung links", "sm Holz links"),
    (0, 15730, "Biegespannung Stahlverstärkung links", "sm Stahl links"),
    (0, 15707, "Biegespannung Hauptträger", "sm Hauptträger"),
    (0, 15747, "Biegespannung Holzverstärkung rechts", "sm Holz rechts"),
    (0, 15750, "Biegespannung Stahlverstärkung rechts", "sm Stahl rechts"),
    (0, 15728, "Schubspannung Holzverstärkung links", "tau Holz links"),
    (0, 15731, "Schubspannung Stahlverstärkung links", "tau Stahl links"),
    (0, 15708, "Schubspannung Hauptträger", "tau Hauptträger"),
    (0, 15748, "Schubspannung Holzverstärkung rechts", "tau Holz rechts"),
    (0, 15751, "Schubspannung Stahlverstärkung rechts", "tau Stahl rechts"),
    (0, 15732, "Vergleichsspannung Stahl links", "sv Stahl links"),
    (0, 15752, "Vergleichsspannung Stahl rechts", "sv Stahl rechts"),
    (0, 15726, "Modifikationsbeiwert Holz links", "kmod links"),
    (0, 15706, "Modifikationsbeiwert Hauptträger", "kmod Hauptträger"),
    (0, 15746, "Modifikationsbeiwert Holz rechts", "kmod rechts"),
    (0, 15729, "Ausnutzung Holzverstärkung links", "eta Holz links"),
    (0, 15733, "Ausnutzung Stahlverstärkung links", "eta Stahl links"),
    (0, 15709, "Ausnutzung Hauptträger", "eta Hauptträger"),
    (0, 15749, "Ausnutzung Holzverstärkung rechts", "eta Holz rechts"),
    (0, 15753, "Ausnutzung Stahlverstärkung rechts", "eta Stahl rechts"),
    (0, 15791, "Max. Ausnutzung (Grafik)", "Max. Ausnutzung"),
    (2, 15240, "Nachweis Hauptträger (Tabelle)", "Nachweis H"),
    (2, 15241, "Nachweis Verstärkung links (Tabelle)", "Nachweis links"),
    (2, 15242, "Nachweis Verstärkung rechts (Tabelle)", "Nachweis rechts"),
    (2, 15259, "Ausnutzung (Tabelle)", "Ausnutzung"),
    (0, 15401, "Lagerkräfte (Tabelle)", "Lagerkräfte"),
    (0, 15421, "Verbindungsmittelkräfte (Tabelle)", "VM-Kräfte"),
    (0, 15440, "Verbindungsmittelnachweis (Tabelle)", "VM-Nachweis"),
    (0, 15411, "Auflagerpressung", "Auflagerpressung"),
])


def deflection(key, name, entry, base, extra, din_rare):
    objs = [
        (0, base + 722, "Biegemoment Verstärkung links", "M links"),
        (0, base + 702, "Biegemoment Hauptträger", "M Hauptträger"),
        (0, base + 742, "Biegemoment Verstärkung rechts", "M rechts"),
        (0, base + 723, "Querkraft Verstärkung links", "V links"),
        (0, base + 703, "Querkraft Hauptträger", "V Hauptträger"),
        (0, base + 743, "Querkraft Verstärkung rechts", "V rechts"),
        (2, base + 231, "Schnittgrößen (Tabelle)", "Schnittgrößen"),
    ]
    objs += extra
    objs += [
        (2, base + 240, "Durchbiegungsnachweis (Tabelle)", "Nachweis (Tabelle)"),
        (2, base + 259, "Ausnutzung (Tabelle)", "Ausnutzung"),
        (0, base + 401, "Lagerkräfte (Tabelle)", "Lagerkräfte"),
        (0, base + 421, "Verbindungsmittelkräfte (Tabelle)", "VM-Kräfte"),
    ]
    return (key, name, entry, objs)


DEFLECTION_EC5 = deflection(5, "Durchbiegung", "Durchbiegungsnachweis", 16000, [
    (0, 16761, "Durchbiegungen w,inst", "w,inst"),
    (0, 16762, "Maßgebende Durchbiegung w,inst", "w,inst maßgebend"),
    (0, 16763, "Durchbiegungen w,fin", "w,fin"),
    (0, 16764, "Maßgebende Durchbiegung w,fin", "w,fin maßgebend"),
    (0, 17761, "Durchbiegungen w,net,fin", "w,net,fin"),
    (0, 17762, "Maßgebende Durchbiegung w,net,fin", "w,net,fin maßgebend"),
    (0, 16791, "Max. Ausnutzung (Grafik)", "Max. Ausnutzung"),
], False)

DEFLECTION_RARE = deflection(5, "Durchbiegung (selten)", "Durchbiegungsnachweis (selten)", 16000, [
    (0, 16761, "Durchbiegungen Fall A", "Fall A"),
    (0, 16762, "Maßgebende Durchbiegung Fall A", "Fall A maßgebend"),
    (0, 16763, "Durchbiegungen Fall B", "Fall B"),
    (0, 16764, "Maßgebende Durchbiegung Fall B", "Fall B maßgebend"),
    (0, 16791, "Max. Ausnutzung (Grafik)", "Max. Ausnutzung"),
], True)

DEFLECTION_QUASI = deflection(6, "Durchbiegung (quasiständig)", "Durchbiegungsnachweis (quasiständig)", 17000, [
    (0, 17761, "Durchbiegungen", "w"),
    (0, 17762, "Maßgebende Durchbiegung", "w maßgebend"),
    (0, 17791, "Max. Ausnutzung (Grafik)", "Max. Ausnutzung"),
], True)

FIRE = (7, "Brandschutz", "Brandschutznachweis", [
    (0, 18701, "Durchbiegung (Grafik)", "w Grafik"),
    (2, 18230, "Durchbiegung (Tabelle)", "w Tabelle"),
    (0, 18702, "Biegemoment Hauptträger", "M Hauptträger"),
    (0, 18703, "Querkraft Hauptträger", "V Hauptträger"),
    (2, 18231, "Schnittgrößen (Tabelle)", "Schnittgrößen"),
    (0, 18707, "Biegespannung Hauptträger", "sm Hauptträger"),
    (0, 18708, "Schubspannung Hauptträger", "tau Hauptträger"),
    (0, 18706, "Modifikationsbeiwert Hauptträger", "kmod Hauptträger"),
    (0, 18709, "Ausnutzung Hauptträger", "eta Hauptträger"),
    (2, 18240, "Brandschutznachweis (Tabelle)", "Nachweis (Tabelle)"),
    (2, 18259, "Ausnutzung (Tabelle)", "Ausnutzung"),
    (0, 18401, "Lagerkräfte (Tabelle)", "Lagerkräfte"),
])

VIBRATION = (9, "Schwingung", "Schwingungsnachweis", [
    (0, 19001, "Schwingungsnachweis mit Erläuterungen", "ausführlich"),
    (0, 19002, "Schwingungsnachweis kurz", "kurz"),
    (0, 19003, "Schwingungsnachweis", "Nachweis"),
])

SUMMARY = (8, "Zusammenfassung", "Zusammenfassung aller Nachweise", [
    (0, 5201, "Max. Ausnutzung (Grafik)", "Ausnutzung Grafik"),
    (2, 5259, "Ausnutzung (Tabelle)", "Ausnutzung Tabelle"),
    (0, 5459, "Verbindungsmittelausnutzung (Tabelle)", "VM-Ausnutzung"),
    (0, 5999, "Ausnutzungen aller Nachweise", "Ausnutzungen"),
])

# ---------------------------------------------------------------- screen list


def screen_forces(base, prefix):
    return [
        (0, base, prefix + "Lastgrafik", "Lasten"),
        (0, base + 11, prefix + "Lagerkräfte", "Lagerkräfte"),
        (0, base + 701, prefix + "Durchbiegung", "w"),
        (0, base + 712, prefix + "Biegemoment Verstärkung links", "M links"),
        (0, base + 702, prefix + "Biegemoment Hauptträger", "M Hauptträger"),
        (0, base + 722, prefix + "Biegemoment Verstärkung rechts", "M rechts"),
        (0, base + 713, prefix + "Querkraft Verstärkung links", "V links"),
        (0, base + 703, prefix + "Querkraft Hauptträger", "V Hauptträger"),
        (0, base + 723, prefix + "Querkraft Verstärkung rechts", "V rechts"),
        (0, base + 21, prefix + "Verbindungsmittel links", "VM links"),
        (0, base + 31, prefix + "Verbindungsmittel rechts", "VM rechts"),
    ]


SCREEN_REINF = {2712, 2722, 2713, 2723, 2021, 2031, 6712, 6722, 6713, 6723, 6021, 6031, 5011,
                15722, 15742, 15723, 15743, 15727, 15730, 15747, 15750, 15728, 15731, 15748, 15751, 15732, 15752,
                15726, 15746, 15729, 15733, 15749, 15753, 15021, 15031, 15022, 15032, 15023, 15033, 15011,
                18021, 18031, 18022, 18032, 18023, 18033, 18011}

S_LOAD_CASES = (10, "Lastfall", "Lastfall", screen_forces(2000, ""))
S_ACTIONS = (11, "Einwirkung", "Einwirkung", screen_forces(6000, "Extr. "))
S_UTILISATION = (12, "Ausnutzung", "Ausnutzung", [
    (0, 5201, "Max. Ausnutzung", "Ausnutzung"),
    (0, 5011, "Max. Verbindungsmittelausnutzung", "VM-Ausnutzung"),
])
S_CAPACITY = (13, "Tragfähigkeit", "Tragfähigkeit", [
    (0, 15722, "Biegemoment Verstärkung links", "M links"),
    (0, 15702, "Biegemoment Hauptträger", "M Hauptträger"),
    (0, 15742, "Biegemoment Verstärkung rechts", "M rechts"),
    (0, 15723, "Querkraft Verstärkung links", "V links"),
    (0, 15703, "Querkraft Hauptträger", "V Hauptträger"),
    (0, 15743, "Querkraft Verstärkung rechts", "V rechts"),
    (0, 15727, "Biegespannung Holzverstärkung links", "sm Holz links"),
    (0, 15730, "Biegespannung Stahlverstärkung links", "sm Stahl links"),
    (0, 15707, "Biegespannung Hauptträger", "sm Hauptträger"),
    (0, 15747, "Biegespannung Holzverstärkung rechts", "sm Holz rechts"),
    (0, 15750, "Biegespannung Stahlverstärkung rechts", "sm Stahl rechts"),
    (0, 15728, "Schubspannung Holzverstärkung links", "tau Holz links"),
    (0, 15731, "Schubspannung Stahlverstärkung links", "tau Stahl links"),
    (0, 15708, "Schubspannung Hauptträger", "tau Hauptträger"),
    (0, 15748, "Schubspannung Holzverstärkung rechts", "tau Holz rechts"),
    (0, 15751, "Schubspannung Stahlverstärkung rechts", "tau Stahl rechts"),
    (0, 15732, "Vergleichsspannung Stahl links", "sv Stahl links"),
    (0, 15752, "Vergleichsspannung Stahl rechts", "sv Stahl rechts"),
    (0, 15726, "Modifikationsbeiwert Holz links", "kmod links"),
    (0, 15706, "Modifikationsbeiwert Hauptträger", "kmod Hauptträger"),
    (0, 15746, "Modifikationsbeiwert Holz rechts", "kmod rechts"),
    (0, 15729, "Ausnutzung Holzverstärkung links", "eta Holz links"),
    (0, 15733, "Ausnutzung Stahlverstärkung links", "eta Stahl links"),
    (0, 15709, "Ausnutzung Hauptträger", "eta Hauptträger"),
    (0, 15749, "Ausnutzung Holzverstärkung rechts", "eta Holz rechts"),
    (0, 15753, "Ausnutzung Stahlverstärkung rechts", "eta Stahl rechts"),
    (0, 15791, "Max. Ausnutzung", "Max. Ausnutzung"),
    (0, 15021, "Verbindungsmittel links", "VM links"),
    (0, 15031, "Verbindungsmittel rechts", "VM rechts"),
    (0, 15022, "Modifikationsbeiwert VM links", "kmod VM links"),
    (0, 15032, "Modifikationsbeiwert VM rechts", "kmod VM rechts"),
    (0, 15023, "Verbindungsmittelausnutzung links", "eta VM links"),
    (0, 15033, "Verbindungsmittelausnutzung rechts", "eta VM rechts"),
    (0, 15011, "Max. Verbindungsmittelausnutzung", "Max. eta VM"),
    (0, 15012, "Lagerkräfte", "Lagerkräfte"),
    (0, 15013, "Max. Lagerausnutzung", "Lagerausnutzung"),
])
S_DEFLECTION_EC5 = (14, "Verformungen", "Verformungen", [
    (0, 16761, "Durchbiegungen w,inst", "w,inst"),
    (0, 16762, "Maßgebende Durchbiegung w,inst", "w,inst maßgebend"),
    (0, 16763, "Durchbiegungen w,fin", "w,fin"),
    (0, 16764, "Maßgebende Durchbiegung w,fin", "w,fin maßgebend"),
    (0, 17761, "Durchbiegungen w,net,fin", "w,net,fin"),
    (0, 17762, "Maßgebende Durchbiegung w,net,fin", "w,net,fin maßgebend"),
    (0, 17763, "Überhöhung", "Überhöhung"),
    (0, 16791, "Max. Ausnutzung", "Max. Ausnutzung"),
])
S_DEFLECTION_RARE = (14, "Verformungen selten", "Verf. selten", [
    (0, 16761, "Durchbiegungen Fall A", "Fall A"),
    (0, 16762, "Maßgebende Durchbiegung Fall A", "Fall A maßgebend"),
    (0, 16763, "Durchbiegungen Fall B", "Fall B"),
    (0, 16764, "Maßgebende Durchbiegung Fall B", "Fall B maßgebend"),
    (0, 16791, "Max. Ausnutzung", "Max. Ausnutzung"),
])
S_DEFLECTION_QUASI = (15, "Verformungen quasiständig", "Verf. quasiständig", [
    (0, 17761, "Durchbiegungen", "w"),
    (0, 17762, "Maßgebende Durchbiegung", "w maßgebend"),
    (0, 17763, "Überhöhung", "Überhöhung"),
    (0, 17791, "Max. Ausnutzung", "Max. Ausnutzung"),
])
S_FIRE = (16, "Brandschutz", "Brandschutz", [
    (0, 18702, "Biegemoment Hauptträger", "M Hauptträger"),
    (0, 18703, "Querkraft Hauptträger", "V Hauptträger"),
    (0, 18707, "Biegespannung Hauptträger", "sm Hauptträger"),
    (0, 18708, "Schubspannung Hauptträger", "tau Hauptträger"),
    (0, 18706, "Modifikationsbeiwert Hauptträger", "kmod Hauptträger"),
    (0, 18791, "Max. Ausnutzung", "Max. Ausnutzung"),
    (0, 18021, "Verbindungsmittel links", "VM links"),
    (0, 18031, "Verbindungsmittel rechts", "VM rechts"),
    (0, 18022, "Modifikationsbeiwert VM links", "kmod VM links"),
    (0, 18032, "Modifikationsbeiwert VM rechts", "kmod VM rechts"),
    (0, 18023, "Verbindungsmittelausnutzung links", "eta VM links"),
    (0, 18033, "Verbindungsmittelausnutzung rechts", "eta VM rechts"),
    (0, 18011, "Max. Verbindungsmittelausnutzung", "Max. eta VM"),
    (0, 18012, "Lagerkräfte", "Lagerkräfte"),
])
S_VIBRATION = (17, "Schwingnachweis", "Schwingnachweis", [
    (0, 19001, "Frequenzkriterium ausführlich", "ausführlich"),
    (0, 19002, "Frequenzkriterium kurz", "kurz"),
])

VARIANTS = {
    # name: (variant, EC5, catalogue title, print groups, screen groups)
    "0171": (0, False, "Träger mit seitlichen Verstärkungen, DIN 1052",
             [INPUT, LOAD_CASES, ACTIONS, CAPACITY, DEFLECTION_RARE, DEFLECTION_QUASI, FIRE, SUMMARY],
             [S_LOAD_CASES, S_ACTIONS, S_UTILISATION, S_CAPACITY, S_DEFLECTION_RARE, S_DEFLECTION_QUASI, S_FIRE]),
    "0271": (0, True, "Träger mit seitlichen Verstärkungen, DIN EN 1995-1-1",
             [INPUT, LOAD_CASES, ACTIONS, CAPACITY, DEFLECTION_EC5, FIRE, SUMMARY],
             [S_LOAD_CASES, S_ACTIONS, S_UTILISATION, S_CAPACITY, S_DEFLECTION_EC5, S_FIRE]),
    "1171": (1, False, "Zusammengesetzter Querschnitt, DIN 1052",
             [INPUT, LOAD_CASES, ACTIONS, CAPACITY, DEFLECTION_RARE, DEFLECTION_QUASI, FIRE, SUMMARY],
             [S_LOAD_CASES, S_ACTIONS, S_UTILISATION, S_CAPACITY, S_DEFLECTION_RARE, S_DEFLECTION_QUASI, S_FIRE]),
    "1271": (1, True, "Zusammengesetzter Querschnitt, DIN EN 1995-1-1",
             [INPUT, LOAD_CASES, ACTIONS, CAPACITY, DEFLECTION_EC5, FIRE, SUMMARY],
             [S_LOAD_CASES, S_ACTIONS, S_UTILISATION, S_CAPACITY, S_DEFLECTION_EC5, S_FIRE]),
    "2271": (2, True, "Decke, DIN EN 1995-1-1",
             [INPUT, LOAD_CASES, ACTIONS, CAPACITY, DEFLECTION_EC5, VIBRATION, FIRE, SUMMARY],
             [S_LOAD_CASES, S_ACTIONS, S_UTILISATION, S_CAPACITY, S_DEFLECTION_EC5, S_VIBRATION, S_FIRE]),
}


def keep(variant, objects, reinforced):
    """Variants without lateral reinforcements leave out their objects."""
    if variant == 0:
        return objects
    return [o for o in objects if o[1] not in reinforced]


def control_file(title, second, groups, variant, reinforced):
    out = q(title) + b" " + q(second) + b"\n"
    out += b" %d\n" % len(groups)
    kept = [(g, keep(variant, g[3], reinforced)) for g in groups]
    for g, objs in kept:
        out += b" 1 %d 1 %d 0 " % (g[0], len(objs)) + q(g[1]) + b" " + q(g[1]) + b"\n"
    for g, objs in kept:
        for number, (kind, key, name, label) in enumerate(objs, 1):
            assert len(label.encode("cp850")) <= 29, label
            out += b" %d %d %d 0 " % (kind, key, number) + q(name) + b" " + q(label) + b" 0\n"
    out += b" 0\n"  # no relocations
    # One entry of key 0 per group: the key-0 lines of a selection settle
    # every entry of the group.
    out += b" %d 0\n" % len(groups)
    for order, (g, _) in enumerate(kept, 1):
        out += b" %d 0 1 %d %d " % (order, g[0], order) + q(g[2]) + b" 0 0\n"
    return out, kept


def selection(kept):
    out = b""
    for g, objs in kept:
        for kind, key, name, label in objs:
            out += b"0 %d 0 %d 0x6 0\n0\n#\n" % (g[0], key)
    return out + b"-1\n"


def catalogue(code, title):
    out = q("Ausgabesteuerung") + b" " + q("Durchlaufträger") + b"\n"
    out += b" 0\n"  # no object classes
    out += b" 1\n"
    out += b" 1 0 " + q(title) + b" " + q("L%s.PSL" % code) + b" " + q("S%s.PSL" % code) + b" " + \
        q("X%s.PSL" % code) + b" " + q("Y%s.PSL" % code) + b" " + q("Druckliste") + b" " + q("L000.PSL") + \
        b" " + q("S000.PSL") + b" " + q("Bildschirm") + b" " + q("X000.PSL") + b" " + q("Y000.PSL") + b"\n"
    out += q("O000.PSL") + b"\n"
    out += b" 0\n"  # no class items
    return out


def main():
    for code, (variant, ec5, title, print_groups, screen_groups) in VARIANTS.items():
        files = {}
        files["OBJS%s.PSL" % code] = catalogue(code, title)
        text, kept = control_file("Druckliste", "Druckausgabe", print_groups, variant, REINF)
        files["L%s.PSL" % code] = text
        files["S%s.PSL" % code] = selection(kept)
        text, kept = control_file("Bildschirm", "Bildschirmausgabe", screen_groups, variant, SCREEN_REINF)
        files["X%s.PSL" % code] = text
        files["Y%s.PSL" % code] = selection(kept)
        for name, data in files.items():
            with open(os.path.join(OUT, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
