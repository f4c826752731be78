/*
 * Checks that an object met more than once in a stream is stored once and read back as one object.
 * A store context numbers each object on first sight and writes just the number afterwards; a read
 * context maps the numbers back, while a ThingOwner holds what was created. Some calls find their
 * context through global pointers, set just before and cleared after them. Further tests cover
 * nested levels, file tokens bound to a folder, id maps and block pools.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "objects/parr.h"
#include "objects/pool.h"
#include "objects/shared.h"
#include "objects_fixture.h"
#include "test_classes.h"

namespace {

class SharedTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        // Reading finds a class by its tag through the registered prototype, so this has to come
        // before any read. Repeated calls register nothing more.
        Register_Test_Classes();
    }
};

TEST_F(SharedTest, ObjectMetTwiceIsWrittenOnceAndReadAsOne) {
    TestPoint p(1, 2), q(3, 4);
    ObjStoreContext store;
    std::ostringstream os;
    // idOf is negative for an object not yet stored and positive for a known one; storeText then
    // writes the & token with the fields or the bare # token. Null takes part too and gets id 3.
    for (const Thing* t : {static_cast<const Thing*>(&p), static_cast<const Thing*>(&q),
                           static_cast<const Thing*>(&p), static_cast<const Thing*>(nullptr)})
        store.storeText(os, t, store.idOf(t));
    store.storeText(os, nullptr, store.idOf(nullptr));
    EXPECT_EQ(os.str(), "&1\nPoint2D\n1 2\n&2\nPoint2D\n3 4\n#1\n&3\n*NULL*\n#3\n");

    ObjReadContext read;
    ThingOwner owner;
    std::istringstream is(os.str() + "#9\n#0\n*5\nPoint2D\n5 6\n");
    Thing* a = read.readText(is, owner);
    Thing* b = read.readText(is, owner);
    Thing* c = read.readText(is, owner);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, c);
    EXPECT_EQ(read.readText(is, owner), nullptr);  // null, remembered as id 3
    EXPECT_EQ(read.readText(is, owner), nullptr);
    EXPECT_EQ(read.readText(is, owner), nullptr);  // unknown id
    EXPECT_EQ(read.readText(is, owner), nullptr);  // id 0
    // An id that was never given out reads as null without spoiling the stream, so the next object
    // can still be read.
    EXPECT_TRUE(is.good());
    Thing* d = read.readText(is, owner);
    ASSERT_NE(thing_cast<TestPoint>(d), nullptr);
    // Four reads returned a point, but #1 gave back the object already owned since &1, so the
    // owner holds three.
    EXPECT_EQ(owner.size(), 3u);
    EXPECT_EQ(thing_cast<TestPoint>(b)->x, 3.0f);

    std::istringstream bad("?1\n");
    EXPECT_EQ(read.readText(bad, owner), nullptr);
    EXPECT_TRUE(bad.bad());
}

TEST_F(SharedTest, BinaryTokensAndInstalledContexts) {
    TestPoint p(1, 2);
    ObjStoreContext store;
    std::stringbuf sb;
    Obj_Store_Context = &store;
    storeObjectBinaryShared(sb, &p);
    storeObjectBinaryShared(sb, &p);
    // Left set, the pointer would outlive the store, and the text call at the end would not write
    // the plain form.
    Obj_Store_Context = nullptr;
    EXPECT_EQ(sb.str().substr(0, 5), Bytes({'&', 1, 0, 0, 0}));
    EXPECT_EQ(sb.str().substr(sb.str().size() - 5), Bytes({'#', 1, 0, 0, 0}));

    ObjReadContext read;
    ThingOwner owner;
    Obj_Read_Context = &read;
    Thing* a = readObjectBinaryShared(sb, owner);
    Thing* b = readObjectBinaryShared(sb, owner);
    Obj_Read_Context = nullptr;
    EXPECT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(owner.size(), 1u);
    // Without contexts the shared forms are the plain ones.
    std::ostringstream os;
    storeObjectTextShared(os, &p);
    EXPECT_EQ(os.str(), "Point2D\n1 2\n");
}

TEST_F(SharedTest, Levels) {
    TestPoint p, q;
    ObjStoreContext store;
    EXPECT_FALSE(store.popLevel());
    EXPECT_EQ(store.levels(), 1u);
    std::ostringstream os;
    store.storeText(os, &p, store.idOf(&p));
    store.pushLevel();
    EXPECT_EQ(store.idOf(&p), 1);       // outer ids stay visible
    // The sign marks q as not yet stored; 2 is the id it would get, as p holds 1.
    EXPECT_EQ(store.idOf(&q), -2);      // one counter for all levels
    EXPECT_TRUE(store.remember(&q, 2));
    EXPECT_TRUE(store.popLevel());
    // Id 2 is not given out again after the pop, so a token for 2 already in the stream keeps its
    // one meaning.
    EXPECT_EQ(store.idOf(&q), -3);      // popped pairs are forgotten
    EXPECT_FALSE(store.remember(&q, 0));

    ObjReadContext read;
    read.remember(4, &p);
    read.pushLevel();
    read.remember(5, &q);
    EXPECT_EQ(read.lookup(4), &p);
    read.popLevel();
    EXPECT_EQ(read.lookup(5), nullptr);
    EXPECT_TRUE(read.forget(4));
    EXPECT_EQ(read.lookup(4), nullptr);
}

TEST_F(SharedTest, FileTokensStayBelowTheFolder) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("brth_shared_" + std::to_string(::getpid()));
    fs::create_directories(dir / "sub");
    std::ofstream(dir / "sub" / "points.txt") << "first line\n#P1 point one\nPoint2D\n9 8\n";
    std::ofstream(dir / "outside.txt") << "Point2D\n1 1\n";

    ObjReadContext read((dir / "sub").string());
    ThingOwner owner;
    // The token holds the id, the file name and a label between colons. With label P1 the object
    // is read from after the line that begins with #P1, so the text before it is skipped and x is
    // 9. The object is then known as id 7.
    std::istringstream good(":7:points.txt:P1:\n#7\n");
    Thing* t = read.readText(good, owner);
    ASSERT_NE(thing_cast<TestPoint>(t), nullptr);
    EXPECT_EQ(thing_cast<TestPoint>(t)->x, 9.0f);
    EXPECT_EQ(read.readText(good, owner), t);

    // In order: a path climbing out of the folder, an absolute path, an unknown label, a file that
    // does not exist, a token without its last colon and one without the colon after the id.
    // outside.txt holds a readable point, so the first two fail for their place and not for their
    // content.
    for (const std::string& token : std::vector<std::string>{":1:../outside.txt::", ":1:" + (dir / "outside.txt").string() + "::",
                                    ":1:points.txt:P9:", ":1:missing.txt::", ":1:points.txt:P1", ":1points.txt::"}) {
        std::istringstream is(token);
        EXPECT_EQ(read.readText(is, owner), nullptr) << token;
        EXPECT_TRUE(is.bad()) << token;
    }
    EXPECT_EQ(Shared_Object_File((dir / "sub").string(), "points.txt"), (dir / "sub" / "points.txt").string());
    EXPECT_EQ(Shared_Object_File((dir / "sub").string(), "a/../../outside.txt"), std::nullopt);
    fs::remove_all(dir);
}

TEST_F(SharedTest, IdPairsAndMaps) {
    TestPoint p(1, 2);
    // Keyed by object: a second pair for the same object is a duplicate.
    ThingObjIDHash byObject;
    ObjStoreContext store;
    EXPECT_TRUE(store.remember(&p, 1));
    EXPECT_FALSE(store.remember(&p, 2));

    // An id map round trip on both stream kinds.
    ObjIDThingHash map;
    auto pair = std::make_unique<IdThingPair>();
    pair->id = 6;
    pair->object = &p;
    ASSERT_NE(map.add(W(pair.get())), 0u);
    // The map now holds the pair's address, so the unique_ptr must let go of it. Releasing only
    // after the check frees the pair if add refuses it.
    pair.release();
    std::ostringstream os;
    storeObjectText(os, &map);
    EXPECT_EQ(os.str(), "ObjIDThingHash\n1 10\n6\nPoint2D\n1 2\n");
    std::istringstream is(os.str());
    std::unique_ptr<ObjIDThingHash> back = ObjIDThingHash::readText(is);
    ASSERT_NE(back, nullptr);
    IdThingPair* found = back->findPair(6);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(thing_cast<TestPoint>(found->object)->y, 2.0f);

    std::stringbuf sb;
    storeObjectBinary(sb, &map);
    std::unique_ptr<ObjIDThingHash> bin = ObjIDThingHash::readBinary(sb);
    ASSERT_NE(bin, nullptr);
    ASSERT_NE(bin->findPair(6), nullptr);
    EXPECT_EQ(thing_cast<TestPoint>(bin->findPair(6)->object)->x, 1.0f);

    // A pair read while a read context is active is made known under its id.
    ObjReadContext read;
    Obj_Read_Context = &read;
    std::istringstream pairText("11\nPoint2D\n4 5\n");
    std::unique_ptr<IdThingPair> rp = IdThingPair::newFromText(pairText);
    Obj_Read_Context = nullptr;
    ASSERT_NE(rp, nullptr);
    EXPECT_EQ(read.lookup(11), rp->object);
}

TEST_F(SharedTest, BufferPlacementAndPools) {
    alignas(8) unsigned char buffer[8];
    EXPECT_EQ(bufferAlloc(8, {buffer, 8}), buffer);
    EXPECT_EQ(bufferAlloc(28, {buffer, 8}), nullptr);
    EXPECT_EQ(bufferAlloc(4, {nullptr, 8}), nullptr);

    // Too small values are raised to one block of 4 bytes. A chunk takes 4 bytes more than its
    // blocks: 4 + 1 * 4 = 8 here, and 4 + 3 * 8 = 28 for the next pool, whose 5 bytes are rounded
    // up to 8.
    BlockPool tiny(0, 0);
    EXPECT_EQ(tiny.blockSize(), 4);
    EXPECT_EQ(tiny.blocksPerChunk(), 1);
    EXPECT_EQ(tiny.chunkSize(), 8);
    BlockPool pool(5, 3);
    EXPECT_EQ(pool.blockSize(), 8);
    EXPECT_EQ(pool.chunkSize(), 28);

    BlockPool entries(8, 30);
    auto* first = static_cast<unsigned char*>(entries.allocate());
    auto* second = static_cast<unsigned char*>(entries.allocate());
    EXPECT_EQ(first - second, 8);  // the 30th block, then the 29th
    EXPECT_EQ(entries.freeCount(), 28u);
    entries.free(second);
    entries.free(first);  // the last block out returns the pool's memory
    EXPECT_EQ(entries.chunkCount(), 0u);
    EXPECT_EQ(entries.freeCount(), 0u);
    entries.allocate();
    EXPECT_EQ(entries.chunkCount(), 1u);
    entries.addChunk();
    EXPECT_EQ(entries.freeCount(), 29u + 30u);

    BlockPoolHandle h1 = BlockPoolHandle::acquire(6, 4);
    BlockPoolHandle h2 = BlockPoolHandle::acquire(8, 10);
    // 6 is rounded up to 8, so both requests share one pool, which takes the larger block count,
    // 10. It goes away with its last handle.
    EXPECT_EQ(h1.pool(), h2.pool());
    EXPECT_EQ(h1.pool()->blocksPerChunk(), 10);
    EXPECT_EQ(h1.pool()->shares(), 2);
    h1.release();
    EXPECT_EQ(h2.pool()->shares(), 1);
    h2.release();
    EXPECT_TRUE(Shared_Block_Pools().pools.empty());
}

}  // namespace
