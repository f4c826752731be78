// Result layers, layer types and layer lists.

#include "views/view_layers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <istream>
#include <limits>
#include <ostream>

#include "objects/errors.h"
#include "objects/streams.h"
#include "platform/files.h"
#include "platform/paths.h"

// Finds result layers in files on disk, reads their headers and hands their data to a target, from
// the file or from a temporary binary cache. A list supplies the folder, header word and version
// range; its types search for files and build one layer per file or per header block; the layer's
// constructor records where the data starts. The file searches add a layer only when its header
// was read and it is usable. Loading tries the cache first, but a layer has a cache position only
// after storeToCache. Layers, types and lists share the cache stream by plain pointer and never
// delete it.
ClassDesc& FEViewLayerPart::Class_Desc() { return Registered_Class_Desc(568); }
ClassDesc& FEViewLayer::Class_Desc() { return Registered_Class_Desc(561); }
ClassDesc& FEViewLayerType::Class_Desc() { return Registered_Class_Desc(562); }
ClassDesc& FEViewLayerList::Class_Desc() { return Registered_Class_Desc(563); }

namespace {

constexpr int Quoted_Path_Length = 201;
constexpr int Layer_Quoted_Name_Length = 101;
// Caps how many characters >> puts into a string, so a file without white space is not swallowed
// whole as its first word.
constexpr std::streamsize Header_Word_Width = 99;

// Callers pass parent() straight in, so a missing parent is answered with null before thing_cast
// is reached.
FEViewLayerList* list_of(Geometric* g) { return g ? thing_cast<FEViewLayerList>(g) : nullptr; }
FEViewLayerType* type_of(Geometric* g) { return g ? thing_cast<FEViewLayerType>(g) : nullptr; }

// The full path of a found file; empty when none can be made.
std::string full_path(const std::string& path) {
    // The error_code overload reports failure instead of throwing. Normalizing works on the text
    // alone: with /work as current folder, "a/../b.res" becomes "/work/b.res", and symbolic links
    // are not resolved.
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(std::filesystem::path(Normalize_Separators(path)), ec);
    return ec ? std::string() : p.lexically_normal().string();
}

// The folder part of a wildcard path: up to the last separator, else up to
// and including a drive colon, else nothing.
std::string folder_part(const std::string& wildcard) {
    // Both separators count, because the caller passes the pattern before normalizing it.
    // "res/disp*" gives "res/", "C:disp*" gives "C:" and "disp*" gives an empty string.
    const std::size_t slash = wildcard.find_last_of("\\/");
    if (slash != std::string::npos) return wildcard.substr(0, slash + 1);
    const std::size_t colon = wildcard.find(':');
    if (colon != std::string::npos) return wildcard.substr(0, colon + 1);
    return {};
}

// The names of the files matching the wildcard path.
std::vector<std::string> matching_files(const std::string& wildcard) {
    std::vector<std::string> found;
    DOSFindRecord record;
    const std::string folder = folder_part(wildcard);
    for (int r = DOSFindFirstFile(Normalize_Separators(wildcard).c_str(), &record); r == 0; r = DOSFindNext(&record)) {
        // The pattern's folder is put back in front of the found name before the path is made
        // absolute. Names for which no full path can be made are left out.
        const std::string path = full_path(folder + record.name);
        if (!path.empty()) found.push_back(path);
    }
    DOSFindClose(&record);
    return found;
}

bool read_unsigned(std::istream& is, std::uint32_t& out) {
    // Reads into a signed 64-bit value because extracting "-1" straight into an unsigned type
    // would wrap to 4294967295. Here -1 and 4294967296 both fail: the stream gets its failbit, so
    // later reads stop too, and out keeps its old value.
    long long v = 0;
    if (!(is >> v) || v < 0 || v > std::numeric_limits<std::uint32_t>::max()) {
        is.setstate(std::ios::failbit);
        return false;
    }
    out = static_cast<std::uint32_t>(v);
    return true;
}

}  // namespace

// ---- FEViewLayer ------------------------------------------------------------------

FEViewLayer::FEViewLayer(FEViewLayerType* type, const std::string& p, std::int64_t start, std::streambuf* c)
    : path(p), cache(c) {
    // The parent must be set before the header is read, since error messages take their label from
    // it. A type without a list leads to a header read with no check of word or version.
    FEViewObjectDesc::parent = type;
    readHeader(type ? list_of(type->parent()) : nullptr, nullptr, start);
}

FEViewLayer::FEViewLayer(const std::string& p, const char* expectedHeader, std::int64_t start, std::streambuf* c)
    : path(p), cache(c) {
    readHeader(nullptr, expectedHeader, start);
}

// Each early return leaves dataPosition at -1, which is what makes usable() false afterwards. A
// missing file or one that cannot be opened is passed over silently; a malformed header or a
// refused word or version is reported.
void FEViewLayer::readHeader(FEViewLayerList* list, const char* expectedHeader, std::int64_t start) {
    if (path.empty() || !File_Exists(path)) return;
    std::ifstream is(path, std::ios::binary);
    if (!is) return;
    if (start > 0) is.seekg(start);
    std::string word;
    is.width(Header_Word_Width);
    is >> word;
    is.width(0);
    std::uint32_t v = 0;
    if (!is || !read_unsigned(is, v)) {
        reportReadError(1);
        return;
    }
    version = v;
    if (list) {
        // Both version limits are inclusive: with minVersion 100 and maxVersion 250, versions 100
        // and 250 pass and 251 is refused. With a list given, expectedHeader is not looked at.
        if (word != list->header || version > list->maxVersion || version < list->minVersion) {
            reportVersionError(1);
            return;
        }
    } else if (expectedHeader && word != expectedHeader) {
        reportVersionError(1);
        return;
    }
    FEViewPartDesc d(is);
    if (is.fail()) {
        reportReadError(1);
        return;
    }
    FEViewObjectDesc::number = d.number;
    FEViewPartDesc::name = d.name;
    hasName = d.hasName;
    // Taken last, right behind the part descriptor. The file is open in binary mode, so this is a
    // plain byte offset to which loadFromFile and openData can seek in a newly opened stream.
    dataPosition = static_cast<std::int64_t>(is.tellg());
}

// The values come from a temporary layer read off the stream. The old file and cache links
// describe a different block, so they are dropped; afterwards the layer is not usable and its load
// calls return false.
void FEViewLayer::readFromText(std::istream& is) {
    FEViewLayer fresh(is);
    takeOverPart(fresh);
    path.clear();
    dataPosition = cachePosition = -1;
    cache = nullptr;
    version = 0;
}

void FEViewLayer::readFromBinary(std::streambuf& sb) {
    FEViewLayer fresh(sb);
    takeOverPart(fresh);
    path.clear();
    dataPosition = cachePosition = -1;
    cache = nullptr;
    version = 0;
}

FEViewLayerContext FEViewLayer::context() {
    const FEViewLayerType* type = type_of(parent());
    return {this, type ? type->number() : -1};
}

bool FEViewLayer::loadFromFile(FEViewLayerTarget& target) {
    if (path.empty() || dataPosition < 0) return false;
    std::ifstream is;
    if (File_Exists(path)) is.open(path, std::ios::binary);
    if (!is.is_open()) {
        // The caller decides what a missing file means.
        reportOpenError(1);
        return false;
    }
    is.seekg(dataPosition);
    target.readLayerData(is, context());
    // The target returns nothing, so the stream state decides. Even the end-of-file bit makes
    // good() false, so a target that reads past its last value into the end of the file causes a
    // read error.
    if (!is.good()) {
        reportReadError(1);
        return false;
    }
    return true;
}

bool FEViewLayer::loadFromCache(FEViewLayerTarget& target) {
    if (!cache || cachePosition < 0) return false;
    const auto at = cache->pubseekpos(static_cast<std::streamoff>(cachePosition), std::ios::in);
    // A failed seek returns -1, which can never equal the non-negative position asked for.
    if (at != std::streampos(static_cast<std::streamoff>(cachePosition))) {
        reportTempFileError(1);
        return false;
    }
    target.readLayerCache(*cache, context());
    // Success of the target's reading is taken from the global Bin_IO_Ok flag, as the call itself
    // returns nothing.
    if (Bin_IO_Ok) return true;
    reportTempFileError(1);
    return false;
}

bool FEViewLayer::load(FEViewLayerTarget& target) {
    // A failing cache is reported and then the file is tried, so a true result can follow a
    // temporary-file error. Nothing is written to the cache here; the caller does that with
    // storeToCache.
    if (cache && cachePosition >= 0 && loadFromCache(target)) return true;
    return loadFromFile(target);
}

bool FEViewLayer::storeToCache(FEViewLayerTarget& target) {
    // A layer is stored once per cache: a second call returns false without an error until
    // setCache has reset the position.
    if (!cache || cachePosition >= 0) return false;
    // Values are appended, so those of other layers keep their places. The end is noted before
    // writing: in a cache of 4096 bytes the layer gets cachePosition 4096.
    const std::streampos at = cache->pubseekoff(0, std::ios::end, std::ios::out);
    if (at == std::streampos(std::streamoff(-1))) {
        reportTempFileError(1);
        return false;
    }
    cachePosition = static_cast<std::int64_t>(at);
    target.storeLayerCache(*cache);
    if (Bin_IO_Ok) return true;
    reportTempFileError(1);
    return false;
}

// Failures return false without a report. The stream passed in must not be open already, as open()
// would then set its failbit.
bool FEViewLayer::openData(std::ifstream& is, int mode) {
    if (path.empty() || dataPosition < 0 || !File_Exists(path)) return false;
    is.open(path, std::ios::binary);
    if (!is.is_open()) return false;
    if (mode == 1) {
        std::string word;
        std::uint32_t v = 0;
        is.width(Header_Word_Width);
        is >> word;
        is.width(0);
        // Mode 1 leaves the stream behind the version, with the layer's number and name still to
        // be read.
        read_unsigned(is, v);
    } else {
        is.seekg(dataPosition);
    }
    return is.good();
}

std::string FEViewLayer::messageLabel() const {
    const Geometric* p = FEViewObjectDesc::parent;
    if (!p || !p->isKindOf(FEViewLayerType::Class_Desc())) return "?????";
    char buffer[50];
    std::string label = p->getName(buffer) ? buffer : "";
    // A type "Stress" with layer number 3 gives "Stress 3"; number 0 or below adds nothing. The
    // label never exceeds 49 characters, and a name that already fills them gets no number.
    if (FEViewObjectDesc::number > 0 && label.size() < 49) label += " " + std::to_string(FEViewObjectDesc::number);
    return label.substr(0, 49);
}

void FEViewLayer::reportOpenError(int severity) const { errReport(PVWERR_OPEN, severity, messageLabel()); }

void FEViewLayer::reportVersionError(int severity) const {
    const FEViewLayerType* type = type_of(FEViewObjectDesc::parent);
    const FEViewLayerList* list = type ? list_of(type->FEViewObjectDesc::parent) : nullptr;
    // The value passed on is the list's highest accepted version, not the one found in the file:
    // maxVersion 250 becomes 2.5. Without a list it is 0.0.
    errReport(PVWERR_VERSION, severity, messageLabel(), list ? list->maxVersion * 0.01 : 0.0);
}

void FEViewLayer::reportReadError(int severity) const { errReport(PVWERR_READ, severity, messageLabel()); }
void FEViewLayer::reportTempFileError(int severity) const { errReport(PVWERR_TEMP, severity); }

// ---- FEViewLayerType ---------------------------------------------------------------------

FEViewLayerType::FEViewLayerType(FEViewLayerList* parent, std::int32_t number, const char* name) {
    // Only the upward link is made here. The caller must still pass the type to the parent's
    // addMember, and keeps ownership until that succeeds.
    FEViewObjectDesc::parent = parent;
    FEViewObjectDesc::number = number;
    FEViewPartDesc::name = name ? name : "";
    cache = parent ? parent->cache : nullptr;
}

FEViewLayerType::FEViewLayerType(FEViewLayerList* parent, std::int32_t number, const char* name,
                                 const std::string& wildcardPath, std::streambuf* c, bool multi)
    : FEViewLayerType(parent, number, name) {
    // Replaces the cache that the delegated constructor took from the parent, even when c is null.
    cache = c;
    filePattern = wildcardPath;
    if (wildcardPath.empty()) return;
    // Without a parent the header word is empty, and a multi-layer scan then finds nothing.
    const std::string header = parent ? parent->header : std::string();
    for (const std::string& file : matching_files(wildcardPath)) {
        if (multi)
            scanMultiLayerFile(file, c, header);
        else
            addSingleLayerFile(file, c);
    }
    // The search returns files in no promised order, so the layers are put in order of their
    // numbers.
    sortMembers(&compareByNumber);
}

void FEViewLayerType::addSingleLayerFile(const std::string& fullPath, std::streambuf* c) {
    auto layer = std::make_unique<FEViewLayer>(this, fullPath, 0, c);
    // The unique_ptr gives up the layer only after addMember has accepted it; an unusable or
    // refused layer is deleted here.
    if (layer->usable() && addMember(layer.get())) layer.release();
}

// Walks the file in pieces and tries a layer at each line that begins with the header word. The
// layer opens the file itself, so this stream keeps its place.
void FEViewLayerType::scanMultiLayerFile(const std::string& fullPath, std::streambuf* c, const std::string& header) {
    std::ifstream is(fullPath, std::ios::binary);
    if (!is) return;
    bool lineStart = true;
    while (true) {
        const std::int64_t p = static_cast<std::int64_t>(is.tellg());
        char text[100];
        // At most 99 characters; the line feed stays. An empty line ends too.
        if (!is.get(text, sizeof text, '\n')) break;
        const std::string line(text);
        // This is only a prefix test. With the header "RES" a line starting "RESULT" passes, but
        // under a list the layer's constructor compares the whole word and refuses it, which ends
        // the scan; layers added before stay.
        if (lineStart && !header.empty() && line.compare(0, header.size(), header) == 0) {
            auto layer = std::make_unique<FEViewLayer>(this, fullPath, p, c);
            if (!layer->usable() || !addMember(layer.get())) break;
            layer.release();
        }
        char next = 0;
        if (!is.get(next)) break;
        // The character behind the piece tells whether the line is over. A line of 250 characters
        // is read as 99+1, 99+1 and 50 plus the line feed, and only its first piece is tested for
        // the header.
        lineStart = next == '\n';
    }
}

void FEViewLayerType::readFromText(std::istream& is) {
    FEViewLayerType fresh(is);
    takeOverPart(fresh);
    filePattern.clear();
    cache = nullptr;
}

void FEViewLayerType::readFromBinary(std::streambuf& sb) {
    FEViewLayerType fresh(sb);
    takeOverPart(fresh);
    filePattern.clear();
    cache = nullptr;
}

void FEViewLayerType::setCache(std::streambuf* c) {
    cache = c;
    for (std::int32_t i = 0; i < memberCount(); ++i)
        if (auto* layer = checked_thing_cast<FEViewLayer>(member(i))) {
            layer->cache = c;
            // The position was an offset into the former cache and means nothing in the new one.
            // Resetting it also lets storeToCache work again.
            layer->cachePosition = -1;
        }
}

FEViewLayer* FEViewLayerType::firstLayer() {
    for (std::int32_t i = 0; i < memberCount(); ++i)
        if (auto* layer = checked_thing_cast<FEViewLayer>(member(i)); layer && layer->usable()) return layer;
    return nullptr;
}

std::int32_t FEViewLayerType::layerCount() {
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < memberCount(); ++i)
        if (auto* layer = checked_thing_cast<FEViewLayer>(member(i)); layer && layer->usable()) ++n;
    return n;
}

// ---- FEViewLayerList ------------------------------------------------------------------------

namespace {
// Keeps null apart from an empty text: both store "", but only null clears the flag. addSubList
// and label() rely on this difference.
void set_text(std::string& text, bool& has, const char* value) {
    has = value != nullptr;
    text = value ? value : "";
}
}  // namespace

FEViewLayerList::FEViewLayerList(std::int32_t number, const char* label, const char* name, const char* f,
                                 const char* h, std::uint32_t maxV, std::uint32_t minV, std::streambuf* c,
                                 CurrentChanged changed)
    : maxVersion(maxV), minVersion(minV), onCurrentChanged(std::move(changed)) {
    FEViewObjectDesc::number = number;
    FEViewPartDesc::name = name ? name : "";
    set_text(labelText, hasLabel, label);
    set_text(folder, hasFolder, f);
    set_text(header, hasHeader, h);
    cache = c;
    // The callback runs once during construction with two nulls, so it must accept them; its
    // result is ignored here.
    if (onCurrentChanged) onCurrentChanged(nullptr, nullptr);
}

FEViewLayerList::FEViewLayerList(std::istream& is) {
    FEViewObjectDesc::number = readViewNumber(is);
    if (!is.good()) return;
    if (!readQuotedString(is, FEViewPartDesc::name, Layer_Quoted_Name_Length) ||
        !readQuotedString(is, folder, Quoted_Path_Length) || !readQuotedString(is, header, Quoted_Path_Length)) {
        is.setstate(std::ios::failbit);
        return;
    }
    // Both texts were read, so they count as given even when empty.
    hasFolder = hasHeader = true;
    std::int32_t count = 0;
    if (!read_unsigned(is, maxVersion) || !read_unsigned(is, minVersion) || !(is >> count)) return;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t number = 0;
        std::string typeName, pattern;
        if (!(is >> number) || !readQuotedString(is, typeName, Layer_Quoted_Name_Length) ||
            !readQuotedString(is, pattern, Quoted_Path_Length)) {
            is.setstate(std::ios::failbit);
            return;
        }
        // The entry has already been consumed, so the next one is read from the right place;
        // without a folder no files are searched for.
        if (folder.empty()) continue;
        // The folder and pattern are joined as they are, so the folder must end with its
        // separator. Files are taken as single-layer ones, and the cache is still null until
        // setCache is called.
        auto type = std::make_unique<FEViewLayerType>(this, number, typeName.c_str(), folder + pattern, cache, false);
        if (addMember(type.get())) type.release();
    }
}

FEViewLayerList::~FEViewLayerList() {
    // Runs before the base-class destructors, so they have not yet touched the members when the
    // callback gets currentLayer. A list that does not own its members sends no notice.
    if (onCurrentChanged && ownsMembers()) onCurrentChanged(currentLayer, nullptr);
}

std::ostream& FEViewLayerList::storeOnText(std::ostream& os) const {
    FEViewObjectDesc::storeFieldsText(os);
    writeQuotedString(os, FEViewPartDesc::name);
    os << '\n';
    writeQuotedString(os, folder);
    writeQuotedString(os, header);
    // The 0 stands where the reading constructor expects the number of types, so a stored list
    // comes back without any.
    return os << maxVersion << ' ' << minVersion << ' ' << 0 << '\n';
}

// The label, the callback and this list's own cache are left as they were. Types that were read
// come with a null cache, so setCache has to be called before they can use one.
void FEViewLayerList::readFromText(std::istream& is) {
    FEViewLayerList fresh(is);
    takeOverPart(fresh);
    folder = fresh.folder;
    header = fresh.header;
    hasFolder = fresh.hasFolder;
    hasHeader = fresh.hasHeader;
    maxVersion = fresh.maxVersion;
    minVersion = fresh.minVersion;
    // The current layer was chosen among the former members, so neither the pointer nor the index
    // may outlive the exchange.
    currentLayer = nullptr;
    currentIndex = 0;
    // Its types were made for the fresh list: they belong to this one now.
    for (std::int32_t i = 0; i < memberCount(); ++i) member(i)->setParent(this);
}

void FEViewLayerList::setCache(std::streambuf* c) {
    cache = c;
    for (std::int32_t i = 0; i < memberCount(); ++i)
        if (auto* part = checked_thing_cast<FEViewLayerPart>(member(i))) part->setCache(c);
}

FEViewLayer* FEViewLayerList::firstLayer() {
    // Searches depth first in member order: a sub-list is searched to its end before the next
    // member is tried.
    for (std::int32_t i = 0; i < memberCount(); ++i)
        if (auto* part = checked_thing_cast<FEViewLayerPart>(member(i)))
            if (FEViewLayer* layer = part->firstLayer()) return layer;
    return nullptr;
}

std::int32_t FEViewLayerList::layerCount() {
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < memberCount(); ++i)
        if (auto* part = checked_thing_cast<FEViewLayerPart>(member(i))) n += part->layerCount();
    return n;
}

FEViewLayerList* FEViewLayerList::addSubList(std::int32_t number, const char* label, const char* name,
                                             const char* f, CurrentChanged changed) {
    // A null folder or an empty callback is inherited, as are header, versions and cache. An
    // inherited callback is therefore called with two nulls while the sub-list is being built.
    auto sub = std::make_unique<FEViewLayerList>(number, label, name, f ? f : (hasFolder ? folder.c_str() : nullptr),
                                                 hasHeader ? header.c_str() : nullptr, maxVersion, minVersion, cache,
                                                 changed ? std::move(changed) : onCurrentChanged);
    if (!addMember(sub.get())) return nullptr;
    // The list constructor takes no parent, so the link is made here; setCurrentLayer needs it to
    // climb to the outer lists.
    sub->setParent(this);
    return sub.release();
}

FEViewLayerType* FEViewLayerList::addLayerType(std::int32_t number, const char* name, const char* pattern, bool multi) {
    // An empty folder is allowed and leaves the pattern relative to the current directory; only an
    // absent one gives null.
    if (!pattern || !hasFolder) return nullptr;
    auto type = std::make_unique<FEViewLayerType>(this, number, name, folder + pattern, cache, multi);
    if (!addMember(type.get())) return nullptr;
    return type.release();
}

// True means that the search was made, even if no file matched or a file could not be read to its
// end.
bool FEViewLayerList::loadDefinitions(const char* pattern) {
    if (!pattern || !hasFolder) return false;
    for (const std::string& file : matching_files(folder + pattern))
        if (File_Exists(file)) readDefinitionFile(file);
    return true;
}

void FEViewLayerList::readDefinitionFile(const std::string& fullPath) {
    std::ifstream is(fullPath, std::ios::binary);
    if (!is) return;
    std::string word;
    std::uint32_t v = 0;
    is.width(Header_Word_Width);
    is >> word;
    is.width(0);
    // The word and version are read only to reach the entries; neither is compared with this
    // list's header or version range.
    if (!is || !read_unsigned(is, v)) return;
    readEntries(is, 0);
}

// An entry is a kind, a number and a text; kind 0 is a sub-list with a name and its own entries, a
// positive kind a type with its files. In 0 1 "A" "B" 2 5 "T" 0 "t.res" -1 -1 -1, sub-list 1
// labelled A holds type 5 with one file; the three -1 end the files, the sub-list and the top
// level.
bool FEViewLayerList::readEntries(std::istream& is, int depth) {
    // The top level has depth 0, so depths 0 to 15 are read. A false from any depth is handed up
    // and ends the whole file.
    if (depth >= Max_Layer_List_Depth) return false;
    while (true) {
        std::int32_t kind = 0, number = 0;
        std::string text;
        // The end of the file counts as a regular end of this level, so closing negative numbers
        // may be missing.
        if (!(is >> kind) || kind < 0) return true;
        if (!(is >> number) || !readQuotedString(is, text, Quoted_Path_Length)) return false;
        if (kind == 0) {
            std::string name;
            if (!readQuotedString(is, name, Quoted_Path_Length)) return false;
            FEViewLayerList* sub = addSubList(number, text.c_str(), name.c_str(), nullptr, nullptr);
            if (!sub || !sub->readEntries(is, depth + 1)) return false;
            continue;
        }
        auto made = std::make_unique<FEViewLayerType>(this, number, text.c_str());
        FEViewLayerType* type = made.get();
        if (!addMember(type)) continue;
        made.release();
        while (true) {
            std::int32_t fileKind = 0;
            if (!(is >> fileKind) || fileKind < 0) break;
            std::string relative;
            if (!readQuotedString(is, relative, Quoted_Path_Length)) return false;
            const std::string path = full_path(folder + relative);
            if (path.empty()) continue;
            // Zero means one layer at the start of the file, any other value a scan for header
            // blocks. No sortMembers follows, unlike in the wildcard constructor.
            if (fileKind != 0)
                type->scanMultiLayerFile(path, cache, header);
            else
                type->addSingleLayerFile(path, cache);
        }
    }
}

FEViewLayer* FEViewLayerList::setCurrentLayer(FEViewLayer* layer) {
    // Saved first, because the climb below can overwrite this list's own currentLayer before the
    // callback needs the old one.
    FEViewLayer* previous = currentLayer;
    if (layer == currentLayer) return previous;
    FEViewLayer* walk = currentLayer ? currentLayer : layer;
    if (walk) {
        if (FEViewLayerType* type = type_of(walk->parent())) {
            for (std::int32_t i = 0; i < type->memberCount(); ++i)
                if (type->member(i) == walk) type->currentIndex = i;
            Geometric* child = type;
            // Each enclosing list gets the same current layer, up to the first parent that is not
            // a list.
            for (Geometric* a = type->parent(); a; a = a->parent()) {
                FEViewLayerList* list = list_of(a);
                if (!list) break;
                list->currentLayer = layer;
                for (std::int32_t i = 0; i < list->memberCount(); ++i)
                    if (list->member(i) == child) list->currentIndex = i;
                child = list;
            }
        }
    }
    // For this list the callback has the last word: what it returns becomes the current layer, so
    // it can keep the previous one by returning it.
    currentLayer = onCurrentChanged ? onCurrentChanged(previous, layer) : layer;
    return previous;
}
