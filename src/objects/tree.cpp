// TreeBase: height-balanced (AVL) search tree of unique keys ordered by the
// element compare, with direct links to its first and last node.

#include "objects/tree.h"

#include <cstring>
#include <istream>
#include <new>
#include <ostream>

#include "objects/pool.h"
#include "objects/streams.h"

// Stores elements in a balanced binary tree whose nodes sit in nodes_ and link to each other by
// number, with -1 for no node. Adding and removing relink a node and then walk towards the root,
// correcting balance marks and rotating where one side has become two levels higher. The tree's
// positions are adjusted along with these changes, so an iteration can continue across them. Keyed
// searches share one descent, driven by a comparison that tells how an element orders against the
// key. StrMap builds on this with pool-allocated entries ordered by their string key.
ClassDesc& TreeBase::Class_Desc() { return Registered_Class_Desc(17); }

namespace {
std::unique_ptr<Thing> readTreeText(std::istream& is) { return std::make_unique<TreeBase>(is, nullptr); }
std::unique_ptr<Thing> readTreeBinary(std::streambuf& sb) { return std::make_unique<TreeBase>(sb, nullptr); }
}  // namespace

TextReaderFn TreeBase::textReader() const { return readTreeText; }
BinaryReaderFn TreeBase::binaryReader() const { return readTreeBinary; }

// ---- construction ------------------------------------------------------

TreeBase::TreeBase(const TreeBase& other) : SortCltnBase(other) {
    if (other.isEmpty()) return;
    std::vector<Element> copies;
    copies.reserve(static_cast<std::size_t>(other.count_));
    bool refused = false;
    for (std::int32_t n = other.first_; n >= 0; n = other.successor(n)) {
        const Element e = other.node(n).element;
        // Without a copy function the copy shares the element word with the source. A zero copy of
        // an element counts as refused.
        const Element c = ops_->copy ? ops_->copy(e) : e;
        if (!c) refused = true;
        copies.push_back(c);
    }
    // With every element copied, the source's shape and balance marks are reproduced directly,
    // with no key compared and no rotation.
    if (!refused) {
        std::size_t nextCopy = 0;
        root_ = cloneShape(other, other.root_, -1, copies, nextCopy);
        first_ = leftmost(root_);
        last_ = rightmost(root_);
        count_ = static_cast<std::int32_t>(copies.size());
        return;
    }
    // A copy was refused: the shape cannot be kept, the copies made are added.
    for (Element c : copies)
        if (c && !add(c)) releaseOne(c);
}

// Clones the subtree at n in key order, which is the order copies was filled in, with nextCopy as
// the running index. For a root 20 over 10 and 30, the copies are used as 10, 20, 30.
std::int32_t TreeBase::cloneShape(const TreeBase& src, std::int32_t n, std::int32_t parent,
                                  const std::vector<Element>& copies, std::size_t& nextCopy) {
    if (n < 0) return -1;
    const std::int32_t left = cloneShape(src, src.node(n).left, -1, copies, nextCopy);
    const std::int32_t me = newNode(copies[nextCopy++]);
    node(me).balance = src.node(n).balance;
    node(me).parent = parent;
    node(me).left = left;
    // The left subtree is cloned before its parent has a number, so its parent link is filled in
    // here.
    if (left >= 0) node(left).parent = me;
    const std::int32_t right = cloneShape(src, src.node(n).right, me, copies, nextCopy);
    node(me).right = right;
    return me;
}

TreeBase::TreeBase(std::istream& is, const ElementOps* ops) : SortCltnBase(ops) { failText(is); }
TreeBase::TreeBase(std::streambuf& sb, const ElementOps* ops) : SortCltnBase(ops) {
    (void)sb;
    failBinary();
}

TreeBase::~TreeBase() {
    detachCursors();
    clear();
}

void TreeBase::failText(std::istream& is) { is.setstate(std::ios::badbit); }
void TreeBase::failBinary() { Bin_IO_Ok = 0; }

std::ostream& TreeBase::storeOnText(std::ostream& os) const {
    os.setstate(std::ios::badbit);
    return os;
}

// A tree has no stored form: the store functions, the readers and the stream constructors all just
// mark the operation as failed.
void TreeBase::storeOnBinary(std::streambuf&) const { Bin_IO_Ok = 0; }

void TreeBase::readFromText(std::istream& is) {
    detachCursors();
    clear();
    // Changed only after clear, because the old elements must be released with the operations they
    // were added under.
    ops_ = &Pointer_Element_Ops;
    failText(is);
}

void TreeBase::readFromBinary(std::streambuf&) {
    detachCursors();
    clear();
    ops_ = &Pointer_Element_Ops;
    failBinary();
}

// ---- nodes -------------------------------------------------------------

std::int32_t TreeBase::newNode(Element e) {
    std::int32_t n;
    // Reuses the number freed last before growing nodes_. Links are numbers, so they stay valid
    // when nodes_ grows.
    if (!freeNodes_.empty()) {
        n = freeNodes_.back();
        freeNodes_.pop_back();
        node(n) = Node{};
    } else {
        n = static_cast<std::int32_t>(nodes_.size());
        nodes_.emplace_back();
    }
    node(n).element = e;
    return n;
}

// Blanks the node and keeps its number for reuse. It must already be unlinked, with no position
// still on it.
void TreeBase::freeNode(std::int32_t n) {
    node(n) = Node{};
    freeNodes_.push_back(n);
}

std::int32_t TreeBase::leftmost(std::int32_t n) const {
    if (n < 0) return -1;
    while (node(n).left >= 0) n = node(n).left;
    return n;
}

std::int32_t TreeBase::rightmost(std::int32_t n) const {
    if (n < 0) return -1;
    while (node(n).right >= 0) n = node(n).right;
    return n;
}

// The next node in key order is the leftmost of the right subtree or, without one, the first
// ancestor reached from its left side. From the last node the climb runs off the root and gives
// -1.
std::int32_t TreeBase::successor(std::int32_t n) const {
    if (n < 0) return -1;
    if (node(n).right >= 0) return leftmost(node(n).right);
    std::int32_t p = node(n).parent;
    while (p >= 0 && node(p).right == n) {
        n = p;
        p = node(p).parent;
    }
    return p;
}

std::int32_t TreeBase::predecessor(std::int32_t n) const {
    if (n < 0) return -1;
    if (node(n).left >= 0) return rightmost(node(n).left);
    std::int32_t p = node(n).parent;
    while (p >= 0 && node(p).left == n) {
        n = p;
        p = node(p).parent;
    }
    return p;
}

// Puts newChild where oldChild hung, at the root if parent is -1. A newChild of -1 just empties
// the link.
void TreeBase::replaceChild(std::int32_t parent, std::int32_t oldChild, std::int32_t newChild) {
    if (parent < 0)
        root_ = newChild;
    else if (node(parent).left == oldChild)
        node(parent).left = newChild;
    else
        node(parent).right = newChild;
    if (newChild >= 0) node(newChild).parent = parent;
}

// Lifts x's right child y into x's place and hands y's left subtree to x, which keeps the key
// order. x must have a right child. The balance marks are left for the caller to set.
void TreeBase::rotateLeft(std::int32_t x) {
    const std::int32_t y = node(x).right;
    const std::int32_t parent = node(x).parent;
    node(x).right = node(y).left;
    if (node(y).left >= 0) node(node(y).left).parent = x;
    replaceChild(parent, x, y);
    node(y).left = x;
    node(x).parent = y;
}

void TreeBase::rotateRight(std::int32_t x) {
    const std::int32_t y = node(x).left;
    const std::int32_t parent = node(x).parent;
    node(x).left = node(y).right;
    if (node(y).right >= 0) node(node(y).right).parent = x;
    replaceChild(parent, x, y);
    node(y).right = x;
    node(x).parent = y;
}

std::int32_t TreeBase::heightOf(std::int32_t n) const {
    if (n < 0) return 0;
    return 1 + std::max(heightOf(node(n).left), heightOf(node(n).right));
}

// Looks for the element word itself, not an equal key, by walking the whole order; 0 means it is
// not in the tree.
char TreeBase::balanceOf(Element e) const {
    for (std::int32_t n = first_; n >= 0; n = successor(n))
        if (node(n).element == e) return node(n).balance;
    return 0;
}

// Recomputes heights, parent links, node count, end links and key order, and compares them with
// what is stored. It only reads and repairs nothing.
bool TreeBase::checkInvariants() const {
    std::int32_t seen = 0;
    bool ok = true;
    auto check = [&](auto&& self, std::int32_t n, std::int32_t parent) -> std::int32_t {
        if (n < 0) return 0;
        ++seen;
        if (node(n).parent != parent) ok = false;
        const std::int32_t hl = self(self, node(n).left, n);
        const std::int32_t hr = self(self, node(n).right, n);
        // Heights 2 and 1 call for 'L', 1 and 2 for 'R', equal heights for '='; a difference above
        // 1 fails whatever the mark says.
        const char expect = hl > hr ? 'L' : (hr > hl ? 'R' : '=');
        if (hl - hr > 1 || hr - hl > 1 || node(n).balance != expect) ok = false;
        return 1 + std::max(hl, hr);
    };
    check(check, root_, -1);
    if (seen != count_) ok = false;
    if (first_ != leftmost(root_) || last_ != rightmost(root_)) ok = false;
    for (std::int32_t n = first_; n >= 0 && successor(n) >= 0; n = successor(n))
        if (compareElements(node(n).element, node(successor(n)).element) >= 0) ok = false;
    return ok;
}

// ---- insertion ---------------------------------------------------------

bool TreeBase::insertNode(std::int32_t n) {
    if (count_ == 0) {
        root_ = first_ = last_ = n;
        count_ = 1;
        // Positions of an empty tree stand at -1, which also means the end; moving them to the new
        // node lets their next call return it.
        forEachPosition([n](CltnPosition& p) {
            P(p).next = n;
            P(p).returned = -1;
        });
        return true;
    }
    // The new node may fall between returned and next, so returned can no longer be trusted as the
    // node before next. This happens even if the key then proves a duplicate.
    forEachPosition([](CltnPosition& p) { P(p).returned = -1; });
    const Element e = node(n).element;
    const Element k = ops_->keyOf(e);
    bool duplicate = false;
    // Both ends are tried before the descent, so elements arriving in sorted order are placed
    // after at most two compares. The leftmost node has no left child, so the link filled below is
    // free.
    const std::int32_t c = ops_->compare(node(first_).element, k);
    if (c == 0) {
        duplicate = true;
    } else if (c > 0) {
        node(first_).left = n;
        node(n).parent = first_;
        first_ = n;
    } else {
        const std::int32_t d = ops_->compare(node(last_).element, k);
        if (d == 0) {
            duplicate = true;
        } else if (d < 0) {
            node(last_).right = n;
            node(n).parent = last_;
            last_ = n;
        } else {
            std::int32_t p = root_;
            while (true) {
                const std::int32_t r = ops_->compare(node(p).element, k);
                if (r == 0) {
                    duplicate = true;
                    break;
                }
                // A reference to the link itself, so that a missing child can be filled in place.
                std::int32_t& child = r < 0 ? node(p).right : node(p).left;
                if (child < 0) {
                    child = n;
                    node(n).parent = p;
                    break;
                }
                p = child;
            }
        }
    }
    // All branches meet here, so the key taken from the element is released for a duplicate too.
    releaseKeyOf(e, k);
    if (duplicate) return false;
    ++count_;
    rebalanceAfterInsert(n);
    return true;
}

// Climbs from the new node as long as the subtree just left has grown by one level. A single or
// double rotation restores the old height, so at most one is needed.
void TreeBase::rebalanceAfterInsert(std::int32_t n) {
    std::int32_t s = n;
    std::int32_t p = node(n).parent;
    while (p >= 0) {
        const bool sLeft = node(p).left == s;
        const char side = sLeft ? 'L' : 'R';
        char& bp = node(p).balance;
        // An even node now leans to the grown side and is itself one level higher, so the climb
        // goes on.
        if (bp == '=') {
            bp = side;
            s = p;
            p = node(p).parent;
            continue;
        }
        // The shorter side caught up; the height is unchanged and nothing above is affected.
        if (bp != side) {
            bp = '=';
            return;
        }
        // Child and parent lean the same way, so one rotation is enough: adding 1, 2, 3 in turn
        // lifts 2 above 1 and 3.
        if (node(s).balance == side) {
            if (side == 'L')
                rotateRight(p);
            else
                rotateLeft(p);
            node(p).balance = '=';
            node(s).balance = '=';
            return;
        }
        // The child leans the other way, so the grandchild g between them must come to the top:
        // after 3, 1, 2 that is 2, above 1 and 3.
        const std::int32_t g = sLeft ? node(s).right : node(s).left;
        const char gb = node(g).balance;
        if (sLeft) {
            rotateLeft(s);
            rotateRight(p);
            // g's left subtree goes to s and its right one to p. If g leaned left, s is now even
            // and p, which got the shorter part, leans right. g is '=' only when it is the new
            // node itself.
            node(p).balance = gb == 'L' ? 'R' : '=';
            node(s).balance = gb == 'R' ? 'L' : '=';
        } else {
            rotateRight(s);
            rotateLeft(p);
            node(p).balance = gb == 'R' ? 'L' : '=';
            node(s).balance = gb == 'L' ? 'R' : '=';
        }
        node(g).balance = '=';
        return;
    }
}

Element TreeBase::add(Element e) {
    // Zero is the answer for "nothing" throughout the tree, so it cannot be stored as an element.
    if (!e) return 0;
    std::int32_t n;
    try {
        n = newNode(e);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    if (!insertNode(n)) {
        // After a duplicate or a failed allocation the tree has not taken the element; disposing
        // of it stays with the caller, as StrMap::put does.
        freeNode(n);
        return 0;
    }
    return e;
}

// ---- removal -----------------------------------------------------------

void TreeBase::unlinkNode(std::int32_t n) {
    // Must run while n is still linked, since successor follows its links. A position about to
    // return n moves on to the node after it.
    forEachPosition([&](CltnPosition& p) {
        if (P(p).next == n) {
            P(p).next = successor(n);
            P(p).returned = -1;
        }
        if (P(p).returned == n) P(p).returned = -1;
    });
    if (first_ == n) first_ = successor(n);
    if (last_ == n) last_ = predecessor(n);
    --count_;
    if (count_ == 0) {
        root_ = first_ = last_ = -1;
        forEachPosition([](CltnPosition& p) {
            P(p).next = -1;
            P(p).returned = -1;
        });
        return;
    }
    const std::int32_t parent = node(n).parent;
    const std::int32_t left = node(n).left;
    const std::int32_t right = node(n).right;
    if (left >= 0 && right >= 0) {
        // With two children, the next node in key order, y, takes over n's place and balance mark;
        // it has no left child. Nodes are relinked and elements never moved, so positions on y
        // stay correct.
        const std::int32_t y = leftmost(right);
        // y moves up with its own right subtree, so the side that lost a level is y's right.
        if (y == right) {
            node(y).left = left;
            node(left).parent = y;
            replaceChild(parent, n, y);
            node(y).balance = node(n).balance;
            rebalanceAfterRemove(y, false);
        } else {
            const std::int32_t yp = node(y).parent;
            // y came from deeper down: its right subtree fills the gap, and the repair starts at
            // y's old parent, whose left side shrank.
            node(yp).left = node(y).right;
            if (node(y).right >= 0) node(node(y).right).parent = yp;
            node(y).left = left;
            node(left).parent = y;
            node(y).right = right;
            node(right).parent = y;
            replaceChild(parent, n, y);
            node(y).balance = node(n).balance;
            rebalanceAfterRemove(yp, true);
        }
        return;
    }
    const std::int32_t child = left >= 0 ? left : right;
    const bool wasLeft = parent >= 0 && node(parent).left == n;
    replaceChild(parent, n, child);
    if (parent >= 0) rebalanceAfterRemove(parent, wasLeft);
}

// Climbs as long as the subtree below has lost a level. Unlike insertion, a rotation here can
// itself lower the height, so several may be needed on the way up.
void TreeBase::rebalanceAfterRemove(std::int32_t p, bool leftShrank) {
    while (p >= 0) {
        const char shrunk = leftShrank ? 'L' : 'R';
        const char other = leftShrank ? 'R' : 'L';
        char& bp = node(p).balance;
        std::int32_t top = p;
        // The other side still holds the full height, so the node only starts to lean and the
        // climb ends.
        if (bp == '=') {
            bp = other;
            return;
        }
        if (bp == shrunk) {
            bp = '=';
        } else {
            const std::int32_t s = leftShrank ? node(p).right : node(p).left;
            const char sb = node(s).balance;
            if (sb == '=' || sb == other) {
                if (leftShrank)
                    rotateLeft(p);
                else
                    rotateRight(p);
                // With an even s the height is kept. Say p's left side fell to 0 and s has two
                // subtrees of height 1: after the rotation p has 0 and 1, s has 2 and 1, and the
                // whole is 3 high as before.
                if (sb == '=') {
                    node(p).balance = other;
                    node(s).balance = shrunk;
                    return;
                }
                node(p).balance = '=';
                node(s).balance = '=';
                // s now heads the subtree, which is one level lower, so the climb continues from s
                // and not from p.
                top = s;
            } else {
                const std::int32_t g = leftShrank ? node(s).left : node(s).right;
                const char gb = node(g).balance;
                if (leftShrank) {
                    rotateRight(s);
                    rotateLeft(p);
                } else {
                    rotateLeft(s);
                    rotateRight(p);
                }
                // If g leaned away from the shrunk side, p receives g's shorter subtree and leans
                // to the shrunk side; in the mirrored case s gets the shorter one.
                node(p).balance = gb == other ? shrunk : '=';
                node(s).balance = gb == shrunk ? other : '=';
                node(g).balance = '=';
                top = g;
            }
        }
        const std::int32_t parent = node(top).parent;
        if (parent < 0) return;
        leftShrank = node(parent).left == top;
        p = parent;
    }
}

// The element is read before the node is blanked and released once the tree is consistent again.
// Where releasing frees storage, the result only tells that something was removed.
Element TreeBase::removeNode(std::int32_t n) {
    const Element e = node(n).element;
    unlinkNode(n);
    freeNode(n);
    releaseOne(e);
    return e;
}

Element TreeBase::remove(Element key) {
    const std::int32_t n = descend([&](Element e) { return ops_->compare(e, key); }, nullptr);
    return n >= 0 ? removeNode(n) : 0;
}

Element TreeBase::removeFirst() { return isEmpty() ? 0 : removeNode(first_); }
Element TreeBase::removeLast() { return isEmpty() ? 0 : removeNode(last_); }

void TreeBase::clear() {
    // Bottom-up from the first node.
    std::int32_t n = first_;
    while (n >= 0) {
        if (node(n).left >= 0) {
            n = leftmost(node(n).left);
            continue;
        }
        if (node(n).right >= 0) {
            n = leftmost(node(n).right);
            continue;
        }
        // A finished node is cut from its parent, so the parent looks like a leaf once both sides
        // are done. With 20 over 10 and 30, the order of release is 10, 30, 20.
        const std::int32_t parent = node(n).parent;
        if (parent >= 0) {
            if (node(parent).left == n)
                node(parent).left = -1;
            else
                node(parent).right = -1;
        }
        releaseOne(node(n).element);
        n = parent;
    }
    nodes_.clear();
    freeNodes_.clear();
    root_ = first_ = last_ = -1;
    count_ = 0;
}

void TreeBase::removeAll() {
    // clear leaves positions alone, so they are set to the end here; the destructor and the
    // readers detach them beforehand instead.
    clear();
    forEachPosition([](CltnPosition& p) {
        P(p).next = -1;
        P(p).returned = -1;
    });
}

// ---- search ------------------------------------------------------------

// The node giving 0, or -1; larger gets the smallest node ordering after.
template <class Cmp>
std::int32_t TreeBase::descend(Cmp cmp, std::int32_t* larger) const {
    if (larger) *larger = -1;
    std::int32_t n = root_;
    while (n >= 0) {
        const int c = cmp(node(n).element);
        if (c == 0) return n;
        if (c < 0) {
            n = node(n).right;
        } else {
            // Each step to the left meets a smaller node that is still above the key. In a tree of
            // 10, 20, 30, looking for 25 passes 20, notes 30 and ends there.
            if (larger) *larger = n;
            n = node(n).left;
        }
    }
    return -1;
}

Element TreeBase::find(Element key) {
    const std::int32_t n = descend([&](Element e) { return ops_->compare(e, key); }, nullptr);
    return n >= 0 ? node(n).element : 0;
}

// f must order elements the same way as the tree does, negative for those before the target, or
// the descent takes the wrong side.
Element TreeBase::findByCompare(CltnCompareFn f, void* user) {
    const std::int32_t n = descend([&](Element e) { return f(e, user); }, nullptr);
    return n >= 0 ? node(n).element : 0;
}

bool TreeBase::forEach(CltnForEachFn f, void* user) const {
    for (std::int32_t n = first_; n >= 0; n = successor(n))
        if (!f(node(n).element, user)) return false;
    return true;
}

// Finds a match at or after the position and leaves the position just behind it. Without a match
// it moves to where the match would have stood, unless it is already past that point.
template <class Cmp>
Element TreeBase::searchNext(Position& pos, Cmp cmp) {
    if (pos.next < 0) return 0;
    const int c = cmp(node(pos.next).element);
    if (c == 0) {
        pos.returned = pos.next;
        pos.next = successor(pos.next);
        return node(pos.returned).element;
    }
    if (c > 0) return 0;
    // Checks the last node before descending: if even that orders before the target, the position
    // goes to the end, and an exact match there is returned.
    const int d = cmp(node(last_).element);
    if (d <= 0) {
        pos.next = -1;
        pos.returned = last_;
        return d == 0 ? node(last_).element : 0;
    }
    std::int32_t larger = -1;
    const std::int32_t f = descend(cmp, &larger);
    if (f >= 0) {
        pos.returned = f;
        pos.next = successor(f);
        return node(f).element;
    }
    // The target lies between two nodes; the next forward step gives the smallest one above it.
    pos.next = larger;
    pos.returned = -1;
    return 0;
}

// The mirror of searchNext: a match is left in front of the position, so a following next returns
// it again.
template <class Cmp>
Element TreeBase::searchPrevious(Position& pos, Cmp cmp) {
    const std::int32_t before = nodeBefore(pos, false);
    if (before < 0) return 0;
    const int c = cmp(node(before).element);
    if (c == 0) {
        pos.next = before;
        pos.returned = -1;
        return node(before).element;
    }
    // The nearest earlier node already orders before the target, so nothing further back can
    // match; the position stays.
    if (c < 0) return 0;
    const int d = cmp(node(first_).element);
    if (d >= 0) {
        pos.next = first_;
        pos.returned = -1;
        return d == 0 ? node(first_).element : 0;
    }
    std::int32_t larger = -1;
    const std::int32_t f = descend(cmp, &larger);
    pos.returned = -1;
    if (f >= 0) {
        pos.next = f;
        return node(f).element;
    }
    pos.next = larger;
    return 0;
}

Element TreeBase::findNext(CltnPosition& pos, Element key) {
    return searchNext(P(pos), [&](Element e) { return ops_->compare(e, key); });
}
Element TreeBase::findPrevious(CltnPosition& pos, Element key) {
    return searchPrevious(P(pos), [&](Element e) { return ops_->compare(e, key); });
}
Element TreeBase::findNextByCompare(CltnPosition& pos, CltnCompareFn f, void* user) {
    return searchNext(P(pos), [&](Element e) { return f(e, user); });
}
Element TreeBase::findPreviousByCompare(CltnPosition& pos, CltnCompareFn f, void* user) {
    return searchPrevious(P(pos), [&](Element e) { return f(e, user); });
}

// A zero from next can only mean the end, since add refuses zero. The position is left after the
// match, or at the end when there is none.
Element TreeBase::findNextIf(CltnPosition& pos, CltnPredicate f, void* user) {
    while (Element e = next(pos))
        if (f(e, user)) return e;
    return 0;
}

Element TreeBase::findPreviousIf(CltnPosition& pos, CltnPredicate f, void* user) {
    while (Element e = previous(pos))
        if (f(e, user)) return e;
    return 0;
}

// ---- positions ---------------------------------------------------------

std::unique_ptr<CltnPosition> TreeBase::newPosition() {
    auto p = std::make_unique<Position>(this);
    p->next = first_;
    return p;
}

void TreeBase::copyPosition(CltnPosition& dest, const CltnPosition& src) {
    P(dest).next = P(src).next;
    P(dest).returned = P(src).returned;
}

void TreeBase::toFirst(CltnPosition& pos) {
    P(pos).next = first_;
    P(pos).returned = -1;
}

void TreeBase::toEnd(CltnPosition& pos) {
    P(pos).next = -1;
    P(pos).returned = last_;
}

// The node just before the position: returned when known, otherwise the predecessor of next, or
// the last node when the position is at the end.
std::int32_t TreeBase::nodeBefore(Position& pos, bool keep) const {
    if (pos.returned >= 0) return pos.returned;
    const std::int32_t before = pos.next >= 0 ? predecessor(pos.next) : last_;
    // keep stores the answer for repeated peeks. At the end last_ gives it directly, so nothing is
    // stored.
    if (keep && pos.next >= 0) pos.returned = before;
    return before;
}

Element TreeBase::next(CltnPosition& pos) {
    Position& p = P(pos);
    if (p.next < 0) return 0;
    p.returned = p.next;
    p.next = successor(p.next);
    return node(p.returned).element;
}

Element TreeBase::previous(CltnPosition& pos) {
    Position& p = P(pos);
    const std::int32_t before = nodeBefore(p, false);
    if (before < 0) return 0;
    p.next = before;
    // The node just given out now lies after the position, so it must not be left as the one
    // before it.
    p.returned = -1;
    return node(before).element;
}

Element TreeBase::peekNext(CltnPosition& pos) { return P(pos).next < 0 ? 0 : node(P(pos).next).element; }

Element TreeBase::peekPrevious(CltnPosition& pos) {
    const std::int32_t before = nodeBefore(P(pos), true);
    return before < 0 ? 0 : node(before).element;
}

// unlinkNode moves the position on to the following node, so repeated calls remove the remaining
// elements in order.
Element TreeBase::removeNext(CltnPosition& pos) { return P(pos).next < 0 ? 0 : removeNode(P(pos).next); }

Element TreeBase::removePrevious(CltnPosition& pos) {
    const std::int32_t before = nodeBefore(P(pos), false);
    return before < 0 ? 0 : removeNode(before);
}

// ---- StrMap ------------------------------------------------------------

namespace {

StrMapEntry* entry(Element e) { return reinterpret_cast<StrMapEntry*>(e); }

StrMapEntry* newEntry(const std::string& key, Element value) {
    void* block = StrMap_Entry_Pool().allocate();
    if (!block) return nullptr;
    // Copying the key may throw; the block then goes back to the pool and the caller sees null,
    // just as when the pool is exhausted.
    try {
        return new (block) StrMapEntry{key, value};
    } catch (...) {
        StrMap_Entry_Pool().free(block);
        return nullptr;
    }
}

void freeEntry(StrMapEntry* e) {
    if (!e) return;
    e->~StrMapEntry();
    StrMap_Entry_Pool().free(e);
}

std::uint32_t smHash(Element key) { return static_cast<std::uint32_t>(key); }
// The key is a pointer to the characters inside the entry, valid only as long as the entry lives
// and its key is unchanged.
Element smKeyOf(Element e) { return reinterpret_cast<Element>(entry(e)->key.c_str()); }
Element smMake(Element v) { return v; }
// Makes a new entry with its own key but the same value word. Zero on failure is what the tree's
// copy constructor treats as a refused copy.
Element smCopy(Element e) { return e ? reinterpret_cast<Element>(newEntry(entry(e)->key, entry(e)->value)) : 0; }
void smRelease(Element e) { freeEntry(entry(e)); }
// Order is by strcmp, so a key counts only up to its first null character.
std::int32_t smCompare(Element e, Element key) { return std::strcmp(entry(e)->key.c_str(), reinterpret_cast<const char*>(key)); }
bool smMatches(Element e, Element key) { return smCompare(e, key) == 0; }

}  // namespace

// Starts from the pointer operations and replaces those that must look inside an entry; the rest
// keep their pointer form.
const ElementOps& StrMap_Element_Ops() {
    static const ElementOps ops = [] {
        ElementOps o = Pointer_Element_Ops;
        o.hash = smHash;
        o.keyOf = smKeyOf;
        o.make = smMake;
        o.copy = smCopy;
        o.release = smRelease;
        o.compare = smCompare;
        o.matches = smMatches;
        return o;
    }();
    return ops;
}

StrMap::StrMap() : TreeBase(&StrMap_Element_Ops()) {}

// An existing key is not overwritten: the add is refused, the new entry is freed and the old value
// stays.
bool StrMap::put(const std::string& key, Element value) {
    StrMapEntry* e = newEntry(key, value);
    if (!e) return false;
    if (add(reinterpret_cast<Element>(e))) return true;
    freeEntry(e);
    return false;
}

// The key's characters are passed directly, without building an entry. A stored value of 0 looks
// the same as a missing key.
Element StrMap::get(const std::string& key) {
    const Element e = find(reinterpret_cast<Element>(key.c_str()));
    return e ? entry(e)->value : 0;
}

Element StrMap::removeKey(const std::string& key) {
    const Element e = find(reinterpret_cast<Element>(key.c_str()));
    if (!e) return 0;
    // Must be read before remove, which releases the entry together with its value.
    const Element value = entry(e)->value;
    remove(reinterpret_cast<Element>(key.c_str()));
    return value;
}

// Visits the entries in key order and stops as soon as f returns false.
void StrMap::forEachEntry(EntryFn f, void* user) const {
    // The caller's function, handed to the element walk's callback through its user pointer.
    struct State {
        EntryFn f;
        void* user;
    } state{f, user};
    forEach(
        [](Element e, void* u) {
            auto* s = static_cast<State*>(u);
            return s->f(entry(e)->key, entry(e)->value, s->user);
        },
        &state);
}
