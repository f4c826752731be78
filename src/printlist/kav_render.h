#pragma once
// The print viewer and printer: a print file rendered to HTML (A4 pages,
// 17 cm text width, graphics as inline SVG, contents and bookmarks) and to
// PDF. Includes are read in place; a missing include is left out.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "printlist/kav_reader.h"

// HTML of a print file; false when the file cannot be read or the result
// cannot be written.
bool Kav_Render_Html(const std::string& kav_path, const std::string& html_path);
bool Kav_Render_Pdf(const std::string& kav_path, const std::string& pdf_path);
// The same from a print text in memory; `folder` is the component folder.
bool Kav_Render_Html_Text(std::string_view kav_text, const std::string& folder, const std::string& html_path,
                          std::string_view title);
std::string Kav_Html_Of(const KavDocument& document, std::string_view title);
bool Kav_Pdf_Of(const KavDocument& document, const std::string& pdf_path);
// Where the PDF put its output: one box per text line, table row and
// graphic, in cm: x from the left edge of the text width, y from the top
// of the page.
struct KavPlacedBox {
    int page = 1;
    double left = 0, top = 0, right = 0, bottom = 0;
    std::string text;  // UTF-8, empty for a graphic
};
bool Kav_Pdf_Layout(const KavDocument& document, const std::string& pdf_path, std::vector<KavPlacedBox>* placed);
// Draws a graphic block as the PDF does, its window's upper left corner at
// (x, y) cm of the page (the document's units being points), scaled by
// `scale`.
class PdfDocument;
void Kav_Draw_Graphic_Pdf(const KavBlock& block, PdfDocument& pdf, double x, double y, double scale);

// The file name beside the print file with the extension replaced.
std::string Kav_Output_Path(const std::string& kav_path, std::string_view extension);

// Shows (HTML) or prints (PDF) a print file of the component; the path of
// what was written goes to the log.
void Quick_KAV_View(const char* identification, const char* path);
void Quick_KAV_Print(const char* identification, const char* path);

// One table read from a one-table print file, as the table window shows it.
struct KavTable {
    KavDocument document;
    std::string source_path;
};
// Null when the file cannot be read or holds no table.
std::unique_ptr<KavTable> readKAVTableFromFILE(const std::string& path);
// Shows the table: rendered to HTML beside its file, the path logged. The
// window record of the environment's table window has no use here.
int KAVTablePropSheet(const char* title, int title_argument, const KavTable* table, std::span<const int> window);
// The same with the two sheet arguments of the environment's extended table
// window (placement of the window; no use here either).
int KAVTablePropSheetEx(const char* title, int title_argument, const KavTable* table, int sheet_argument_1,
                        int sheet_argument_2);
// The form the result tables use: the sheet position record of 13 ints
// (flags, rectangle, centre, …) places the environment's window; here the
// table is rendered like the others.
int KAVTablePropSheetEx(const char* title, int title_argument, const KavTable* table,
                        std::span<const int> sheet_position, int sheet_argument);
void deleteKAVTable(std::unique_ptr<KavTable>& table);

// Lets the info display of geometric objects show its table in the table
// window; the application calls it once at start-up.
void Install_Geometric_Info_Viewer();
