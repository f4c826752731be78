// Buffer placement, and pools of fixed-size blocks carved from chunks.

#include "objects/pool.h"

#include <algorithm>
#include <new>

#include "objects/errors.h"
#include "objects/tree.h"

// Gives out memory from a caller's buffer, or from pools that cut equal blocks out of chunks. A
// pool stacks its free blocks and counts those in use; when the last one comes back, it drops its
// chunks. Handles share pools by rounded block size through one registry, where shares_ tells when
// an entry can leave it.
void* bufferAlloc(std::size_t size, const BufferRecord& buffer) {
    if (!buffer.memory || buffer.size < size) return nullptr;
    return buffer.memory;
}

void BlockPool::init(std::int32_t blockSize, std::int32_t blocksPerChunk) {
    destroy();
    live_ = 0;
    shares_ = 0;
    if (blockSize < 4) blockSize = 4;
    // Rounds up to a multiple of 4: 5 gives (5 + 3) / 4 * 4 = 8, and 8 stays 8.
    blockSize_ = (blockSize + 3) / 4 * 4;
    blocksPerChunk_ = std::max<std::int32_t>(blocksPerChunk, 1);
    // The 4 extra bytes count only in this figure; newChunk() allocates just the blocks.
    chunkSize_ = blockSize_ * blocksPerChunk_ + 4;
}

bool BlockPool::newChunk() {
    try {
        chunks_.push_back(std::make_unique<std::byte[]>(static_cast<std::size_t>(blockSize_) * blocksPerChunk_));
    } catch (const std::bad_alloc&) {
        toolErrNoMem();
        return false;
    }
    return true;
}

void BlockPool::addChunk() {
    if (!newChunk()) return;
    std::byte* base = chunks_.back().get();
    for (std::int32_t i = 0; i < blocksPerChunk_; ++i) free_.push_back(base + static_cast<std::ptrdiff_t>(i) * blockSize_);
}

void* BlockPool::allocate() {
    if (free_.empty()) {
        if (!newChunk()) return nullptr;
        std::byte* base = chunks_.back().get();
        // The last block is handed out directly and the rest are stacked: with 3 blocks, block 2
        // goes out now, then 1, then 0.
        for (std::int32_t i = 0; i + 1 < blocksPerChunk_; ++i)
            free_.push_back(base + static_cast<std::ptrdiff_t>(i) * blockSize_);
        ++live_;
        return base + static_cast<std::ptrdiff_t>(blocksPerChunk_ - 1) * blockSize_;
    }
    std::byte* block = free_.back();
    free_.pop_back();
    ++live_;
    return block;
}

void BlockPool::free(void* block) {
    if (!block) return;
    if (--live_ <= 0) {
        live_ = 0;
        chunks_.clear();
        free_.clear();
        return;
    }
    free_.push_back(static_cast<std::byte*>(block));
}

void BlockPool::destroy() {
    chunks_.clear();
    free_.clear();
}

SharedBlockPools& Shared_Block_Pools() {
    static SharedBlockPools pools;
    return pools;
}

BlockPoolHandle BlockPoolHandle::acquire(std::int32_t blockSize, std::int32_t blocksPerChunk) {
    BlockPoolHandle h;
    const std::int32_t rounded = blockSize < 4 ? 4 : (blockSize + 3) / 4 * 4;
    auto& reg = Shared_Block_Pools().pools;
    for (auto& p : reg) {
        if (p->blockSize() == rounded) {
            if (p->blocksPerChunk() < blocksPerChunk) {
                // Chunks already made keep their size; the larger count applies from the next
                // chunk on.
                p->blocksPerChunk_ = blocksPerChunk;
                p->chunkSize_ = p->blockSize_ * blocksPerChunk + 4;
            }
            ++p->shares_;
            h.pool_ = p;
            return h;
        }
    }
    h.pool_ = std::make_shared<BlockPool>(rounded, blocksPerChunk);
    if (reg.size() < SharedBlockPools::Max_Pools) {
        // Only registered pools count shares. Beyond the limit shares_ stays 0, so release() skips
        // the registry and just lets go of the pool.
        h.pool_->shares_ = 1;
        reg.push_back(h.pool_);
    }
    return h;
}

void BlockPoolHandle::release() {
    if (!pool_) return;
    if (pool_->shares_ > 0 && --pool_->shares_ == 0) {
        auto& reg = Shared_Block_Pools().pools;
        reg.erase(std::remove(reg.begin(), reg.end(), pool_), reg.end());
    }
    pool_.reset();
}

BlockPool& StrMap_Entry_Pool() {
    static BlockPool pool(static_cast<std::int32_t>(sizeof(StrMapEntry)), 30);
    return pool;
}
