#pragma once
// Layers connect a result view with result files on disk. A layer is one
// block of results (one load case, say) inside a result file: the file, where
// its data begins, its number and name, and where its values went in a
// temporary binary cache. Layer types group the layers of one kind and find
// their files by a wildcard pattern; layer lists group layer types and
// sub-lists, know the folder of the files, the word every layer block begins
// with and the accepted versions, and keep the current layer.
//
// Every layer block starts with a header line: the header word and the
// version (an unsigned number, shown × 0.01), then the layer's number and
// name as a part descriptor; the layer's data follows.
//
// A layer is loaded into a target that reads the data itself. Failures are
// reported through the print-view errors (facility 6) with severity 1 and
// answered false: the caller decides what a missing file means.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "views/view_parts.h"

class FEViewLayer;
class FEViewLayerType;
class FEViewLayerList;

// What a layer passes to its target: the layer and its type's number (-1).
struct FEViewLayerContext {
    FEViewLayer* layer = nullptr;
    std::int32_t typeNumber = -1;
};

// The object that takes a layer's values.
class FEViewLayerTarget {
public:
    virtual ~FEViewLayerTarget() = default;
    // Reads the layer's data from the stream positioned at its start.
    virtual void readLayerData(std::istream& is, const FEViewLayerContext& context) = 0;
    // Writes the values to the cache (binary primitives) / reads them back.
    virtual void storeLayerCache(std::streambuf& cache) = 0;
    virtual void readLayerCache(std::streambuf& cache, const FEViewLayerContext& context) = 0;
};

// The print-view error codes the layers raise.
enum PVWERR_CODE : int {
    PVWERR_OPEN = 0x6000,
    PVWERR_VERSION = 0x6001,
    PVWERR_READ = 0x6002,
    PVWERR_TEMP = 0x6003,
    PVWERR_NO_RESULTS = 0x6004,
};

// Layer definition files nest sub-lists at most this deep.
inline constexpr int Max_Layer_List_Depth = 16;

// The common base of layer types and lists (abstract).
class FEViewLayerPart : public FEViewPart {
public:
    THING_CLASS(FEViewLayerPart, FEViewPart)
    using FEViewPart::FEViewPart;
    FEViewLayerPart() = default;

    // Gives every layer below the part this cache and forgets its position.
    virtual void setCache(std::streambuf* cache) = 0;
    // The first usable layer below the part (path, data position, number >= 0).
    virtual FEViewLayer* firstLayer() = 0;
    virtual std::int32_t layerCount() = 0;
};

class FEViewLayer : public ViewThing<FEViewLayer, FEViewPart> {
public:
    THING_CLASS(FEViewLayer, FEViewPart)

    FEViewLayer() = default;
    FEViewLayer(const FEViewLayer& other) = default;
    // Reads the layer's header at the start position in the file at path;
    // usable only when that succeeded.
    FEViewLayer(FEViewLayerType* type, const std::string& path, std::int64_t start, std::streambuf* cache);
    // Without type: the header word is compared with the expected one when
    // given; versions are not checked.
    FEViewLayer(const std::string& path, const char* expectedHeader, std::int64_t start, std::streambuf* cache);
    explicit FEViewLayer(std::istream& is, const FEViewMemberReader* reader = nullptr) : ViewThing(is, reader) {}
    explicit FEViewLayer(std::streambuf& sb) : ViewThing(sb) {}

    void readFromText(std::istream& is) override;
    void readFromBinary(std::streambuf& sb) override;

    bool usable() const { return !path.empty() && dataPosition >= 0 && FEViewObjectDesc::number >= 0; }

    bool loadFromFile(FEViewLayerTarget& target);
    bool loadFromCache(FEViewLayerTarget& target);
    bool load(FEViewLayerTarget& target);
    bool storeToCache(FEViewLayerTarget& target);
    // Opens the layer's file on the caller's stream: mode 1 reads the header
    // word and version, any other mode seeks to the data.
    bool openData(std::ifstream& is, int mode);

    // The type's name and the number ("?????" without type).
    std::string messageLabel() const;
    void reportOpenError(int severity) const;
    void reportVersionError(int severity) const;
    void reportReadError(int severity) const;
    void reportTempFileError(int severity) const;

    std::string path;
    std::int64_t dataPosition = -1;
    std::streambuf* cache = nullptr;  // not owned
    std::int64_t cachePosition = -1;
    std::uint32_t version = 0;

private:
    FEViewLayerContext context();
    void readHeader(FEViewLayerList* list, const char* expectedHeader, std::int64_t start);
};

class FEViewLayerType : public ViewThing<FEViewLayerType, FEViewLayerPart> {
public:
    THING_CLASS(FEViewLayerType, FEViewLayerPart)

    FEViewLayerType() = default;
    FEViewLayerType(const FEViewLayerType& other) = default;
    // Finds the files of the wildcard path and loads their layers.
    FEViewLayerType(FEViewLayerList* parent, std::int32_t number, const char* name, const std::string& wildcardPath,
                    std::streambuf* cache, bool multi);
    FEViewLayerType(FEViewLayerList* parent, std::int32_t number, const char* name);
    explicit FEViewLayerType(std::istream& is, const FEViewMemberReader* reader = nullptr) : ViewThing(is, reader) {}
    explicit FEViewLayerType(std::streambuf& sb) : ViewThing(sb) {}

    void readFromText(std::istream& is) override;
    void readFromBinary(std::streambuf& sb) override;

    void setCache(std::streambuf* cache) override;
    FEViewLayer* firstLayer() override;
    std::int32_t layerCount() override;

    // Adds the layer of a single-layer file (start 0) / every block of a
    // multi-layer file that begins with the header word.
    void addSingleLayerFile(const std::string& fullPath, std::streambuf* cache);
    void scanMultiLayerFile(const std::string& fullPath, std::streambuf* cache, const std::string& header);

    std::int32_t currentIndex = 0;
    std::string filePattern;
    std::streambuf* cache = nullptr;  // not owned
};

class FEViewLayerList : public ViewThing<FEViewLayerList, FEViewLayerPart> {
public:
    THING_CLASS(FEViewLayerList, FEViewLayerPart)

    using CurrentChanged = std::function<FEViewLayer*(FEViewLayer* previous, FEViewLayer* next)>;

    FEViewLayerList() = default;
    FEViewLayerList(const FEViewLayerList& other) = default;
    FEViewLayerList(std::int32_t number, const char* label, const char* name, const char* folder, const char* header,
                    std::uint32_t maxVersion, std::uint32_t minVersion, std::streambuf* cache,
                    CurrentChanged onCurrentChanged);
    explicit FEViewLayerList(std::istream& is);
    // A list has no binary form: it reads as an empty default list.
    explicit FEViewLayerList(std::streambuf&) {}
    ~FEViewLayerList() override;

    std::ostream& storeOnText(std::ostream& os) const override;
    void storeOnBinary(std::streambuf&) const override {}
    void readFromText(std::istream& is) override;
    void readFromBinary(std::streambuf&) override {}

    const char* label() const override { return hasLabel ? labelText.c_str() : nullptr; }
    char* getLabel(std::span<char> buffer) const override { return Geometric::getLabel(buffer); }

    void setCache(std::streambuf* cache) override;
    FEViewLayer* firstLayer() override;
    std::int32_t layerCount() override;

    FEViewLayerList* addSubList(std::int32_t number, const char* label, const char* name, const char* folder,
                                CurrentChanged onCurrentChanged);
    FEViewLayerType* addLayerType(std::int32_t number, const char* name, const char* pattern, bool multi);
    // Reads every file matching folder + pattern as a layer-definition file.
    bool loadDefinitions(const char* pattern);
    // Returns the previous current layer.
    FEViewLayer* setCurrentLayer(FEViewLayer* layer);

    std::int32_t currentIndex = 0;
    std::streambuf* cache = nullptr;  // not owned
    std::string folder, header, labelText;
    bool hasFolder = false, hasHeader = false, hasLabel = false;
    std::uint32_t maxVersion = 0, minVersion = 0;
    FEViewLayer* currentLayer = nullptr;  // not owned
    // The caller's, handed to the constructor: told when the current layer changes.
    CurrentChanged onCurrentChanged;

private:
    void readDefinitionFile(const std::string& fullPath);
    bool readEntries(std::istream& is, int depth);
};
