#pragma once
// Buffer placement, and pools of fixed-size blocks carved from chunks.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// A buffer the caller provides.
struct BufferRecord {
    void* memory = nullptr;
    std::uint32_t size = 0;
};

// The record's memory when it holds at least size bytes, else null.
void* bufferAlloc(std::size_t size, const BufferRecord& buffer);

class BlockPool {
public:
    BlockPool() = default;
    BlockPool(std::int32_t blockSize, std::int32_t blocksPerChunk) { init(blockSize, blocksPerChunk); }
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    ~BlockPool() { destroy(); }

    // Block size rounded up to a multiple of 4 (0 gives 4); at least one
    // block per chunk; a chunk is the blocks plus its link word.
    void init(std::int32_t blockSize, std::int32_t blocksPerChunk);
    // A free block; a new chunk when none is free (its highest block is
    // handed out). Running out of memory is reported as TOOLERR NOMEM.
    void* allocate();
    // Returns a block; when none is out any more, all chunks are released.
    void free(void* block);
    void addChunk();
    void destroy();

    std::int32_t live() const { return live_; }
    std::int32_t shares() const { return shares_; }
    std::int32_t blockSize() const { return blockSize_; }
    std::int32_t blocksPerChunk() const { return blocksPerChunk_; }
    std::int32_t chunkSize() const { return chunkSize_; }
    std::size_t chunkCount() const { return chunks_.size(); }
    std::size_t freeCount() const { return free_.size(); }

private:
    friend class BlockPoolHandle;
    bool newChunk();

    std::int32_t live_ = 0;
    std::int32_t shares_ = 0;
    std::vector<std::unique_ptr<std::byte[]>> chunks_;
    std::vector<std::byte*> free_;   // the back is the head of the free list
    std::int32_t blockSize_ = 4;
    std::int32_t blocksPerChunk_ = 1;
    std::int32_t chunkSize_ = 8;
};

// A handle on a pool of the shared-pool registry (at most 20 pools).
class BlockPoolHandle {
public:
    static BlockPoolHandle acquire(std::int32_t blockSize, std::int32_t blocksPerChunk);
    BlockPoolHandle() = default;
    BlockPoolHandle(BlockPoolHandle&&) = default;
    BlockPoolHandle& operator=(BlockPoolHandle&&) = default;
    ~BlockPoolHandle() { release(); }
    // Ends this handle's share; the pool goes with its last handle.
    void release();
    BlockPool* pool() const { return pool_.get(); }

private:
    std::shared_ptr<BlockPool> pool_;
};

struct SharedBlockPools {
    static constexpr std::size_t Max_Pools = 20;
    std::vector<std::shared_ptr<BlockPool>> pools;
};
SharedBlockPools& Shared_Block_Pools();

// The pool of the string maps' entries.
BlockPool& StrMap_Entry_Pool();
