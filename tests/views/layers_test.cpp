// Result layers found in files of a temporary folder: header and version
// checks, multi-layer files, definition files, the cache and path names.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "objects/errors.h"
#include "view_fixture.h"
#include "views/view_layers.h"

namespace {

// Each test writes small result or definition files into its own folder, builds a layer list over
// that folder and checks the layers found, the data loaded and the error codes raised. The fixture
// installs a handler that appends each code to one shared vector, which it empties before every
// test, so a comparison covers the whole test up to that point. Loaded numbers arrive in a target
// object that can also write them to a cache, read them back or make that read fail.
std::vector<int> Reported;

int record_report(ErrReportRecord* r) {
    Reported.push_back(r->code);
    return 0;
}

// Reads the layer's data (two numbers) and keeps them; the cache holds them
// as two floats.
class PairTarget : public FEViewLayerTarget {
public:
    float a = 0, b = 0;
    // When set, the cache read clears the global Bin_IO_Ok before reading, which stands for a
    // damaged cache.
    bool breakCache = false;
    void readLayerData(std::istream& is, const FEViewLayerContext& context) override {
        is >> a >> b;
        typeNumber = context.typeNumber;
    }
    void storeLayerCache(std::streambuf& cache) override {
        binWriteFloat(cache, a);
        binWriteFloat(cache, b);
    }
    void readLayerCache(std::streambuf& cache, const FEViewLayerContext&) override {
        if (breakCache) Bin_IO_Ok = 0;
        binReadFloat(cache, a);
        binReadFloat(cache, b);
    }
    // Only readLayerData sets this, so -2 means that no data has come from a file.
    int typeNumber = -2;
};

class LayerTest : public ViewTest {
protected:
    // The base class is set up first and torn down last. The earlier error handler is kept so that
    // TearDown can put it back.
    void SetUp() override {
        ViewTest::SetUp();
        Reported.clear();
        previous_ = errSetHandler(&record_report);
        folder_ = std::filesystem::temp_directory_path() /
                  ("brth-layers-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder name can repeat in a later run, so leftovers are deleted first; a stray file
        // could match a pattern such as lf*.erg and change the counts.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        errSetHandler(previous_);
        std::filesystem::remove_all(folder_);
        ViewTest::TearDown();
    }
    void write(const std::string& name, const std::string& content) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test reads it. Binary mode keeps the bytes as given.
        std::ofstream(folder_ / name, std::ios::binary) << content;
    }
    // Ends in a slash because callers append file names directly.
    std::string folder() const { return folder_.string() + "/"; }
    // The upper version bound comes first, then the lower one; both are inclusive, as the first
    // test shows.
    std::unique_ptr<FEViewLayerList> list(std::uint32_t maxV = 120, std::uint32_t minV = 100) {
        return std::make_unique<FEViewLayerList>(1, "Lastfälle", "LF", folder().c_str(), "ERG", maxV, minV, nullptr,
                                                 nullptr);
    }

private:
    ErrHandler previous_ = nullptr;
    std::filesystem::path folder_;
};

TEST_F(LayerTest, VersionsAtTheBoundsAreAcceptedOthersReported) {
    // The literals are split after \xAE because a hex escape takes in every hex digit that
    // follows: unsplit, \xAE1 would be read as one number.
    write("lf1.erg", "ERG 100\n\xAE" "1\xAF \xAE" "G\xAF\n1 2\n");
    write("lf2.erg", "ERG 120\n\xAE" "2\xAF \xAE" "Q\xAF\n3 4\n");
    write("lf3.erg", "ERG 121\n\xAE" "3\xAF \xAE" "S\xAF\n5 6\n");
    write("lf4.erg", "XYZ 110\n\xAE" "4\xAF \xAE" "W\xAF\n7 8\n");
    auto l = list();
    FEViewLayerType* type = l->addLayerType(7, "Lastfall", "lf*.erg", false);
    ASSERT_TRUE(type);
    ASSERT_EQ(type->memberCount(), 2);
    EXPECT_EQ(type->member(0)->number(), 1);
    EXPECT_EQ(type->member(1)->number(), 2);
    // One code is for version 121, above the bound of 120, and one for the tag XYZ, whose version
    // 110 would fit. Both faults give the same code.
    EXPECT_EQ(Reported, (std::vector<int>{PVWERR_VERSION, PVWERR_VERSION}));
    EXPECT_EQ(l->layerCount(), 2);
    auto* first = l->firstLayer();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->messageLabel(), "Lastfall 1");
    PairTarget target;
    ASSERT_TRUE(first->load(target));
    EXPECT_FLOAT_EQ(target.a, 1.f);
    EXPECT_FLOAT_EQ(target.b, 2.f);
    // The 7 given to addLayerType reaches the target through the context.
    EXPECT_EQ(target.typeNumber, 7);
}

TEST_F(LayerTest, MultiLayerFilesGiveOneLayerPerBlockInNumberOrder) {
    // The blocks are stored as 3, 1, 2 but expected as 1, 2, 3. The data encode the number, so
    // layer 2 must load 20 and 21 from the last block; a layer tied to the wrong block would show.
    write("all.erg",
          "ERG 110\n\xAE" "3\xAF \xAE" "drei\xAF\n30 31\n"
          "ERG 110\n\xAE" "1\xAF \xAE" "eins\xAF\n10 11\n"
          "ERG 110\n\xAE" "2\xAF \xAE" "zwei\xAF\n20 21\n");
    auto l = list();
    FEViewLayerType* type = l->addLayerType(1, "LF", "all.erg", true);
    ASSERT_TRUE(type);
    ASSERT_EQ(type->memberCount(), 3);
    PairTarget target;
    for (int i = 0; i < 3; ++i) {
        auto* layer = thing_cast<FEViewLayer>(type->member(i));
        ASSERT_TRUE(layer);
        EXPECT_EQ(layer->number(), i + 1);
        ASSERT_TRUE(layer->loadFromFile(target));
        EXPECT_FLOAT_EQ(target.a, 10.f * (i + 1));
        EXPECT_FLOAT_EQ(target.b, 10.f * (i + 1) + 1);
    }
    // An empty line before the second block ends the scan after the first.
    write("gap.erg", "ERG 110\n\xAE" "1\xAF \xAE" "a\xAF\n1 1\n\nERG 110\n\xAE" "2\xAF \xAE" "b\xAF\n2 2\n");
    FEViewLayerType* gap = l->addLayerType(2, "LF", "gap.erg", true);
    ASSERT_TRUE(gap);
    EXPECT_EQ(gap->memberCount(), 1);
    // A block whose header line is unreadable ends the scan there.
    write("bad.erg", "ERG 110\n\xAE" "1\xAF \xAE" "a\xAF\n1 1\nERG xx\n\xAE" "2\xAF\nERG 110\n\xAE" "3\xAF \xAE" "c\xAF\n");
    FEViewLayerType* bad = l->addLayerType(3, "LF", "bad.erg", true);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->memberCount(), 1);
    // Only the unreadable header is reported; the empty line in gap.erg ends its scan silently.
    EXPECT_EQ(Reported, (std::vector<int>{PVWERR_READ}));
    // Three layers from all.erg and one each from gap.erg and bad.erg.
    EXPECT_EQ(l->layerCount(), 5);
}

TEST_F(LayerTest, AMissingFileIsReportedAndTheCallerDecides) {
    write("lf1.erg", "ERG 110\n\xAE" "1\xAF \xAE" "G\xAF\n1 2\n");
    auto l = list();
    FEViewLayerType* type = l->addLayerType(1, "LF", "lf1.erg", false);
    auto* layer = thing_cast<FEViewLayer>(type->member(0));
    ASSERT_TRUE(layer);
    // The layer already exists when its file goes, so the failure comes from load and not from the
    // search for files.
    std::filesystem::remove(folder() + "lf1.erg");
    PairTarget target;
    EXPECT_FALSE(layer->load(target));
    EXPECT_EQ(Reported, (std::vector<int>{PVWERR_OPEN}));
}

TEST_F(LayerTest, TheCacheIsTriedFirstAndTheFileIsTheFallback) {
    write("lf1.erg", "ERG 110\n\xAE" "1\xAF \xAE" "G\xAF\n1 2\n");
    // Opened for both directions, as the same buffer is written by storeToCache and read by load.
    std::stringbuf cache(std::ios::in | std::ios::out | std::ios::binary);
    auto l = list();
    FEViewLayerType* type = l->addLayerType(1, "LF", "lf1.erg", false);
    // Set after the type was added, so the list has to hand the cache on to layers it already
    // holds.
    l->setCache(&cache);
    auto* layer = thing_cast<FEViewLayer>(type->member(0));
    ASSERT_TRUE(layer && layer->cache == &cache);
    PairTarget target;
    ASSERT_TRUE(layer->loadFromFile(target));
    // Values unlike the file's 1 and 2 show which source a later load used.
    target.a = 5;
    target.b = 6;
    ASSERT_TRUE(layer->storeToCache(target));
    EXPECT_FALSE(layer->storeToCache(target));  // already cached
    PairTarget fromCache;
    ASSERT_TRUE(layer->load(fromCache));
    EXPECT_FLOAT_EQ(fromCache.a, 5.f);
    EXPECT_TRUE(Reported.empty());
    // A failing cache read is reported, then the file is read.
    PairTarget broken;
    broken.breakCache = true;
    EXPECT_TRUE(layer->load(broken));
    // The broken read cleared a global flag; it is reset so that the failure does not carry over
    // into later binary reads.
    Reset_Bin_IO_Ok();
    EXPECT_FLOAT_EQ(broken.a, 1.f);
    EXPECT_EQ(Reported, (std::vector<int>{PVWERR_TEMP}));
}

TEST_F(LayerTest, DefinitionFilesBuildSubListsAndTypes) {
    write("a.erg", "ERG 110\n\xAE" "1\xAF \xAE" "a\xAF\n1 1\n");
    write("m.erg", "ERG 110\n\xAE" "4\xAF \xAE" "x\xAF\n1 1\nERG 110\n\xAE" "5\xAF \xAE" "y\xAF\n2 2\n");
    // A leading 0 opens a sub-list and -1 closes it. In a type entry a flag precedes each file
    // name, 1 for the multi-layer m.erg and 0 for a single-layer file, and -1 ends the names.
    write("layers.def",
          "DEF 1\n"
          "0 2 \xAE" "Kombinationen\xAF \xAE" "K\xAF\n"
          "  3 9 \xAE" "Kombi\xAF 1 \xAE" "m.erg\xAF -1\n"
          "-1\n"
          "5 6 \xAE" "Lastfall\xAF 0 \xAE" "a.erg\xAF 0 \xAE" "fehlt.erg\xAF -1\n"
          "-1\n");
    auto l = list();
    ASSERT_TRUE(l->loadDefinitions("*.def"));
    ASSERT_EQ(l->memberCount(), 2);
    auto* sub = thing_cast<FEViewLayerList>(l->member(0));
    ASSERT_TRUE(sub);
    EXPECT_STREQ(sub->label(), "Kombinationen");
    EXPECT_EQ(sub->layerCount(), 2);
    // Layers 4 and 5 from m.erg plus layer 1 from a.erg; fehlt.erg does not exist and adds none.
    EXPECT_EQ(l->layerCount(), 3);
    EXPECT_FALSE(l->loadDefinitions(nullptr));

    // Path names: list labels (with the name under flag 1), the type's name
    // and the layer's number.
    auto* type = thing_cast<FEViewLayerType>(sub->member(0));
    ASSERT_TRUE(type);
    auto* layer = type->member(1);
    char buffer[300];
    const std::string expected = "Lastf\xC3\xA4lle [LF]: Kombinationen [K]: Kombi 5";
    // The result is the length in bytes, so the ä counts as two.
    EXPECT_EQ(feViewPathName(layer, buffer, 1), static_cast<int>(expected.size()));
    EXPECT_EQ(std::string(buffer), expected);
    feViewPathName(layer, buffer, 0);
    EXPECT_EQ(std::string(buffer), "Lastf\xC3\xA4lle: Kombinationen: Kombi 5");
    feViewListPath(sub, buffer, 0);
    EXPECT_EQ(std::string(buffer), "Lastf\xC3\xA4lle: Kombinationen");

    // The current layer is passed up through the lists.
    auto* l5 = thing_cast<FEViewLayer>(layer);
    // The call returns the layer that was current before: null at first, then l5 when repeated.
    EXPECT_EQ(l->setCurrentLayer(l5), nullptr);
    EXPECT_EQ(l->currentLayer, l5);
    EXPECT_EQ(sub->currentLayer, l5);
    // Layer 5 is the second member of its type, hence index 1, while the type is the first member
    // of the sub-list, hence 0.
    EXPECT_EQ(type->currentIndex, 1);
    EXPECT_EQ(sub->currentIndex, 0);
    EXPECT_EQ(l->setCurrentLayer(l5), l5);
}

TEST_F(LayerTest, DefinitionSubListsAreCappedInDepth) {
    std::string text = "DEF 1\n";
    // Opens 1000 nested sub-lists and closes none; loading must still succeed.
    for (int i = 0; i < 1000; ++i) text += "0 1 \xAE" "L\xAF \xAE" "N\xAF\n";
    write("deep.def", text);
    auto l = list();
    EXPECT_TRUE(l->loadDefinitions("deep.def"));
    int depth = 0;
    // Follows the first member at each level and counts the parts that have members, starting with
    // the outer list itself.
    for (FEViewPart* p = l.get(); p && p->memberCount() > 0; p = thing_cast<FEViewPart>(p->member(0))) ++depth;
    EXPECT_LE(depth, Max_Layer_List_Depth + 1);
}

TEST_F(LayerTest, LayersWithoutTypeAndListsOnStreams) {
    write("one.erg", "ERG 110\n\xAE" "3\xAF \xAE" "G\xAF\n1 2\n");
    FEViewLayer loose(folder() + "one.erg", "ERG", 0, nullptr);
    EXPECT_TRUE(loose.usable());
    // With no type to supply a name, the label is this fixed text.
    EXPECT_EQ(loose.messageLabel(), "?????");
    FEViewLayer wrong(folder() + "one.erg", "XYZ", 0, nullptr);
    EXPECT_FALSE(wrong.usable());
    auto l = list();
    std::ostringstream os;
    l->storeOnText(os);
    std::istringstream is(os.str());
    auto back = newFromText<FEViewLayerList>(is);
    ASSERT_TRUE(back);
    // The folder and both version bounds must survive the trip through text.
    EXPECT_EQ(back->folder, l->folder);
    EXPECT_EQ(back->maxVersion, 120u);
    EXPECT_EQ(back->minVersion, 100u);
}

}  // namespace
