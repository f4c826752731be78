#pragma once
// TreeBase: height-balanced (AVL) search tree of unique keys ordered by the
// element compare, with direct links to its first and last node. StrMap:
// a TreeBase of string keys (owned copies) and untyped values.
// A TreeBase cannot be stored or read: every attempt fails on the stream.

#include <string>
#include <vector>

#include "objects/cltn.h"

class TreeBase : public SortCltnBase {
public:
    explicit TreeBase(const ElementOps* ops = nullptr) : SortCltnBase(ops) {}
    TreeBase(const TreeBase& other);
    TreeBase& operator=(const TreeBase&) = delete;
    TreeBase(std::istream& is, const ElementOps* ops);
    TreeBase(std::streambuf& sb, const ElementOps* ops);
    ~TreeBase() override;

    THING_CLASS(TreeBase, SortCltnBase)

    std::unique_ptr<Thing> create() const override { return std::make_unique<TreeBase>(); }
    std::unique_ptr<Thing> copy() const override { return std::make_unique<TreeBase>(*this); }
    TextReaderFn textReader() const override;
    BinaryReaderFn binaryReader() const override;
    std::ostream& storeOnText(std::ostream& os) const override;
    void readFromText(std::istream& is) override;
    void storeOnBinary(std::streambuf& sb) const override;
    void readFromBinary(std::streambuf& sb) override;

    // Nodes live in an arena and are named by their index; -1 is none.
    struct Node {
        std::int32_t parent = -1;
        std::int32_t left = -1;
        std::int32_t right = -1;
        Element element = 0;
        char balance = '=';
    };
    struct Position : CltnPosition {
        explicit Position(CltnBase* c) : CltnPosition(c) {}
        std::int32_t next = -1;
        std::int32_t returned = -1;
    };

    std::unique_ptr<CltnPosition> newPosition() override;
    void copyPosition(CltnPosition& dest, const CltnPosition& src) override;
    void toFirst(CltnPosition& pos) override;
    void toEnd(CltnPosition& pos) override;
    bool atFirst(const CltnPosition& pos) const override { return P(pos).next == first_; }
    bool atEnd(const CltnPosition& pos) const override { return P(pos).next < 0; }
    Element next(CltnPosition& pos) override;
    Element previous(CltnPosition& pos) override;
    Element peekNext(CltnPosition& pos) override;
    Element peekPrevious(CltnPosition& pos) override;
    Element removeNext(CltnPosition& pos) override;
    Element removePrevious(CltnPosition& pos) override;
    Element findNext(CltnPosition& pos, Element key) override;
    Element findPrevious(CltnPosition& pos, Element key) override;
    Element findNextByCompare(CltnPosition& pos, CltnCompareFn f, void* user) override;
    Element findPreviousByCompare(CltnPosition& pos, CltnCompareFn f, void* user) override;
    Element findNextIf(CltnPosition& pos, CltnPredicate f, void* user) override;
    Element findPreviousIf(CltnPosition& pos, CltnPredicate f, void* user) override;

    std::int32_t size() const override { return count_; }
    bool isEmpty() const override { return count_ == 0; }
    Element add(Element e) override;
    Element remove(Element key) override;
    void removeAll() override;
    Element find(Element key) override;
    Element findByCompare(CltnCompareFn f, void* user) override;
    bool contains(Element key) override { return find(key) != 0; }
    std::int32_t occurrencesOf(Element key) override { return find(key) ? 1 : 0; }
    bool forEach(CltnForEachFn f, void* user) const override;

    Element first() override { return first_ < 0 ? 0 : node(first_).element; }
    Element last() override { return last_ < 0 ? 0 : node(last_).element; }
    Element removeFirst() override;
    Element removeLast() override;

    // Shape, for inspection: root element, balance of the node holding an
    // element, and the height of the tree (an empty tree has height 0).
    Element rootElement() const { return root_ < 0 ? 0 : node(root_).element; }
    char balanceOf(Element e) const;
    std::int32_t height() const { return heightOf(root_); }
    // Checks order, balance characters, parent links, first, last and count.
    bool checkInvariants() const;

protected:
    bool keepsDefaultFind() const override { return false; }

private:
    static Position& P(CltnPosition& p) { return static_cast<Position&>(p); }
    static const Position& P(const CltnPosition& p) { return static_cast<const Position&>(p); }
    Node& node(std::int32_t n) { return nodes_[static_cast<std::size_t>(n)]; }
    const Node& node(std::int32_t n) const { return nodes_[static_cast<std::size_t>(n)]; }
    std::int32_t newNode(Element e);
    void freeNode(std::int32_t n);
    std::int32_t successor(std::int32_t n) const;
    std::int32_t predecessor(std::int32_t n) const;
    std::int32_t leftmost(std::int32_t n) const;
    std::int32_t rightmost(std::int32_t n) const;
    void replaceChild(std::int32_t parent, std::int32_t oldChild, std::int32_t newChild);
    void rotateLeft(std::int32_t x);
    void rotateRight(std::int32_t x);
    bool insertNode(std::int32_t n);
    void rebalanceAfterInsert(std::int32_t n);
    void unlinkNode(std::int32_t n);
    void rebalanceAfterRemove(std::int32_t p, bool leftShrank);
    Element removeNode(std::int32_t n);
    std::int32_t nodeBefore(Position& pos, bool keep) const;
    std::int32_t heightOf(std::int32_t n) const;
    std::int32_t cloneShape(const TreeBase& src, std::int32_t n, std::int32_t parent, const std::vector<Element>& copies,
                            std::size_t& nextCopy);
    void clear();
    void failText(std::istream& is);
    void failBinary();
    template <class Cmp>
    Element searchNext(Position& pos, Cmp cmp);
    template <class Cmp>
    Element searchPrevious(Position& pos, Cmp cmp);
    template <class Cmp>
    std::int32_t descend(Cmp cmp, std::int32_t* larger) const;

    std::vector<Node> nodes_;
    std::vector<std::int32_t> freeNodes_;
    std::int32_t root_ = -1;
    std::int32_t first_ = -1;
    std::int32_t last_ = -1;
    std::int32_t count_ = 0;
};

// One entry of a StrMap: an owned copy of the key and an untyped value.
struct StrMapEntry {
    std::string key;
    Element value = 0;
};

class StrMap : public TreeBase {
public:
    StrMap();
    THING_UNREGISTERED_CLASS(TreeBase)

    // False when the key is present already (the first value stays).
    bool put(const std::string& key, Element value);
    Element get(const std::string& key);
    Element removeKey(const std::string& key);
    using EntryFn = bool (*)(const std::string& key, Element value, void* user);
    void forEachEntry(EntryFn f, void* user) const;
};

const ElementOps& StrMap_Element_Ops();
