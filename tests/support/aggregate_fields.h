/*
 * Lets test code run one callback over the members of a struct whose layout is known only to the
 * compiler. Control starts in For_Each, which asks Count for the number of members; Count adds Any
 * placeholders one at a time and tests each list with Brace_Initialisable until one is refused.
 * That number then selects the one branch whose structured binding has as many names, and the
 * branch calls the callback member by member. Counting and selection both happen at compile time,
 * so at run time only the callback calls remain, and nothing is stored between walks.
 */
#pragma once
// Walks the data members of a plain aggregate (a hook table) without naming
// them: the member count is found by brace initialisation, the members are
// reached through a structured binding of that many names.

#include <cstddef>
#include <utility>

namespace aggregate_fields {

// Placeholder initialiser that claims to convert to whatever type a member has. The conversion is
// declared without a body, which is enough because the concept below only asks whether an
// expression would compile; code that really converted an Any would fail to link.
struct Any {
    // T is deduced from the member being initialised, so the conversion yields exactly that type
    // and the ban on narrowing in braces never refuses it. The result is a value and not a
    // reference, so a member declared as a non-const lvalue reference cannot be filled from it.
    template <class T>
    operator T() const;  // only in unevaluated contexts
};

// True when T accepts this list of initialisers in braces. A list that does not fit makes the
// concept false instead of stopping the build, and Count relies on that to find the end. Fewer
// initialisers than members are accepted as long as the remaining members can be initialised from
// empty braces, so short lists pass and the first one that is too long fails.
template <class T, class... A>
concept Brace_Initialisable = requires { T{std::declval<A>()...}; };

// Called with T alone; the pack A holds the placeholders accepted so far and grows by one per
// recursion. The result counts initialisers, which equals the number of members only when each
// member takes one. An array member takes one per element, because its braces may be left out: a
// struct holding only int a[3] counts as 3 while a binding of it needs 1 name, so such a table
// does not compile in For_Each.
template <class T, class... A>
constexpr std::size_t Count() {
    // For a struct of an int and a double, the lists with one and two placeholders fit and the
    // list with three does not, so the call holding two returns 2. The test must be if constexpr:
    // with a plain if the recursive call would be instantiated even after a refusal, and the
    // recursion would have no end.
    if constexpr (Brace_Initialisable<T, A..., Any>) return Count<T, A..., Any>();
    else return sizeof...(A);
}

// Calls f(member, index) for every data member of t in declaration order.
template <class T, class F>
void For_Each(T& t, F&& f) {
    // Must be a constant expression, as it feeds the static_assert and the branch conditions. It
    // depends on the type alone, never on the values in t. Since t is taken by non-const
    // reference, the caller passes a named object and not a temporary.
    constexpr std::size_t n = Count<T>();
    // Guards both ends of the ladder below, which has no final else: without it a struct of 41
    // members, or an empty one, would match no branch and the walk would quietly call nothing.
    // Raising the limit therefore needs a new branch for each added count.
    static_assert(n > 0 && n <= 40, "aggregate with more members than the walker knows");
    // The branches have to be if constexpr inside a template, so that only the matching one is
    // instantiated. A binding with the wrong number of names is an error, so with ordinary ifs the
    // other branches would not compile for a given T.
    if constexpr (n == 1) {
        // The reference in auto& makes the names stand for the members of t itself. With plain
        // auto the binding would copy t, and whatever the callback assigned would be lost with the
        // copy.
        auto& [m0] = t;
        // The member is passed as an lvalue, so a callback taking auto& can replace it in place,
        // while one taking auto gets a copy. The index is zero-based.
        f(m0, 0);
    }
    else if constexpr (n == 2) {
        auto& [m0, m1] = t;
        // Separate statements fix the order: the call for m0 has finished before the one for m1
        // starts. The same f object is used throughout and is not forwarded, so state it gathers
        // in one call is there in the next.
        f(m0, 0); f(m1, 1);
    }
    else if constexpr (n == 3) {
        auto& [m0, m1, m2] = t;
        // If f throws on m1, m0 has already been handled and m2 is not reached; nothing here
        // undoes the earlier calls.
        f(m0, 0); f(m1, 1); f(m2, 2);
    }
    else if constexpr (n == 4) {
        auto& [m0, m1, m2, m3] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3);
    }
    else if constexpr (n == 5) {
        auto& [m0, m1, m2, m3, m4] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4);
    }
    else if constexpr (n == 6) {
        auto& [m0, m1, m2, m3, m4, m5] = t;
        // The members may differ in type, so f has to be callable with each of them, usually as a
        // generic lambda. One member type it does not accept stops the build.
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5);
    }
    else if constexpr (n == 7) {
        auto& [m0, m1, m2, m3, m4, m5, m6] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6);
    }
    else if constexpr (n == 8) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7] = t;
        // What f returns is ignored, so it cannot end the walk early; a callback that has seen
        // enough must remember that itself and do nothing for the remaining members.
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7);
    }
    else if constexpr (n == 9) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8);
    }
    else if constexpr (n == 10) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9);
    }
    else if constexpr (n == 11) {
        // The binding requires the members to sit together in one class. A table that has some in
        // a base and others in the derived struct does not compile here.
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10);
    }
    else if constexpr (n == 12) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11);
    }
    else if constexpr (n == 13) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12);
    }
    else if constexpr (n == 14) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12); f(m13, 13);
    }
    else if constexpr (n == 15) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12); f(m13, 13); f(m14, 14);
    }
    else if constexpr (n == 16) {
        // When t is const, T is deduced as a const type and these names are const too, so the
        // callback can read the members but not assign to them.
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12); f(m13, 13); f(m14, 14); f(m15, 15);
    }
    else if constexpr (n == 17) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12); f(m13, 13); f(m14, 14); f(m15, 15); f(m16, 16);
    }
    else if constexpr (n == 18) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12); f(m13, 13); f(m14, 14); f(m15, 15); f(m16, 16); f(m17, 17);
    }
    else if constexpr (n == 19) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12); f(m13, 13); f(m14, 14); f(m15, 15); f(m16, 16); f(m17, 17); f(m18, 18);
    }
    else if constexpr (n == 20) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19] = t;
        // The compiler checks the number of names in the binding, but not this row of calls: a
        // call left out or an index mistyped would still compile and skip or mislabel a member.
        // Each row must run from m0 to the last name, with the index equal to the number in the
        // name.
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12); f(m13, 13); f(m14, 14); f(m15, 15); f(m16, 16); f(m17, 17); f(m18, 18); f(m19, 19);
    }
    else if constexpr (n == 21) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12); f(m13, 13); f(m14, 14); f(m15, 15); f(m16, 16); f(m17, 17); f(m18, 18); f(m19, 19); f(m20, 20);
    }
    else if constexpr (n == 22) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12); f(m13, 13); f(m14, 14); f(m15, 15); f(m16, 16); f(m17, 17); f(m18, 18); f(m19, 19); f(m20, 20); f(m21, 21);
    }
    else if constexpr (n == 23) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12); f(m13, 13); f(m14, 14); f(m15, 15); f(m16, 16); f(m17, 17); f(m18, 18); f(m19, 19); f(m20, 20); f(m21, 21); f(m22, 22);
    }
    else if constexpr (n == 24) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12); f(m13, 13); f(m14, 14); f(m15, 15); f(m16, 16); f(m17, 17); f(m18, 18); f(m19, 19); f(m20, 20); f(m21, 21); f(m22, 22); f(m23, 23);
    }
    else if constexpr (n == 25) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12); f(m13, 13); f(m14, 14); f(m15, 15); f(m16, 16); f(m17, 17); f(m18, 18); f(m19, 19); f(m20, 20); f(m21, 21); f(m22, 22); f(m23, 23); f(m24, 24);
    }
    else if constexpr (n == 26) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12); f(m13, 13); f(m14, 14); f(m15, 15); f(m16, 16); f(m17, 17); f(m18, 18); f(m19, 19); f(m20, 20); f(m21, 21); f(m22, 22); f(m23, 23); f(m24, 24); f(m25, 25);
    }
    else if constexpr (n == 27) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12); f(m13, 13); f(m14, 14); f(m15, 15); f(m16, 16); f(m17, 17); f(m18, 18); f(m19, 19); f(m20, 20); f(m21, 21); f(m22, 22); f(m23, 23); f(m24, 24); f(m25, 25); f(m26, 26);
    }
    else if constexpr (n == 28) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12); f(m13, 13); f(m14, 14); f(m15, 15); f(m16, 16); f(m17, 17); f(m18, 18); f(m19, 19); f(m20, 20); f(m21, 21); f(m22, 22); f(m23, 23); f(m24, 24); f(m25, 25); f(m26, 26); f(m27, 27);
    }
    else if constexpr (n == 29) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12); f(m13, 13); f(m14, 14); f(m15, 15); f(m16, 16); f(m17, 17); f(m18, 18); f(m19, 19); f(m20, 20); f(m21, 21); f(m22, 22); f(m23, 23); f(m24, 24); f(m25, 25); f(m26, 26); f(m27, 27); f(m28, 28);
    }
    else if constexpr (n == 30) {
        // A table that grows from 29 to 30 members moves to this branch without any edit here. A
        // member inserted at the front shifts the others, so the one formerly at index 0 then
        // arrives with index 1; callers that keep data by index depend on the declaration order.
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12); f(m13, 13); f(m14, 14); f(m15, 15); f(m16, 16); f(m17, 17); f(m18, 18); f(m19, 19); f(m20, 20); f(m21, 21); f(m22, 22); f(m23, 23); f(m24, 24); f(m25, 25); f(m26, 26); f(m27, 27); f(m28, 28); f(m29, 29);
    }
    else if constexpr (n == 31) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12); f(m13, 13); f(m14, 14); f(m15, 15); f(m16, 16); f(m17, 17); f(m18, 18); f(m19, 19); f(m20, 20); f(m21, 21); f(m22, 22); f(m23, 23); f(m24, 24); f(m25, 25); f(m26, 26); f(m27, 27); f(m28, 28); f(m29, 29); f(m30, 30);
    }
    else if constexpr (n == 32) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12); f(m13, 13); f(m14, 14); f(m15, 15); f(m16, 16); f(m17, 17); f(m18, 18); f(m19, 19); f(m20, 20); f(m21, 21); f(m22, 22); f(m23, 23); f(m24, 24); f(m25, 25); f(m26, 26); f(m27, 27); f(m28, 28); f(m29, 29); f(m30, 30); f(m31, 31);
    }
    else if constexpr (n == 33) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12); f(m13, 13); f(m14, 14); f(m15, 15); f(m16, 16); f(m17, 17); f(m18, 18); f(m19, 19); f(m20, 20); f(m21, 21); f(m22, 22); f(m23, 23); f(m24, 24); f(m25, 25); f(m26, 26); f(m27, 27); f(m28, 28); f(m29, 29); f(m30, 30); f(m31, 31); f(m32, 32);
    }
    else if constexpr (n == 34) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12); f(m13, 13); f(m14, 14); f(m15, 15); f(m16, 16); f(m17, 17); f(m18, 18); f(m19, 19); f(m20, 20); f(m21, 21); f(m22, 22); f(m23, 23); f(m24, 24); f(m25, 25); f(m26, 26); f(m27, 27); f(m28, 28); f(m29, 29); f(m30, 30); f(m31, 31); f(m32, 32); f(m33, 33);
    }
    else if constexpr (n == 35) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12); f(m13, 13); f(m14, 14); f(m15, 15); f(m16, 16); f(m17, 17); f(m18, 18); f(m19, 19); f(m20, 20); f(m21, 21); f(m22, 22); f(m23, 23); f(m24, 24); f(m25, 25); f(m26, 26); f(m27, 27); f(m28, 28); f(m29, 29); f(m30, 30); f(m31, 31); f(m32, 32); f(m33, 33); f(m34, 34);
    }
    else if constexpr (n == 36) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12); f(m13, 13); f(m14, 14); f(m15, 15); f(m16, 16); f(m17, 17); f(m18, 18); f(m19, 19); f(m20, 20); f(m21, 21); f(m22, 22); f(m23, 23); f(m24, 24); f(m25, 25); f(m26, 26); f(m27, 27); f(m28, 28); f(m29, 29); f(m30, 30); f(m31, 31); f(m32, 32); f(m33, 33); f(m34, 34); f(m35, 35);
    }
    else if constexpr (n == 37) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12); f(m13, 13); f(m14, 14); f(m15, 15); f(m16, 16); f(m17, 17); f(m18, 18); f(m19, 19); f(m20, 20); f(m21, 21); f(m22, 22); f(m23, 23); f(m24, 24); f(m25, 25); f(m26, 26); f(m27, 27); f(m28, 28); f(m29, 29); f(m30, 30); f(m31, 31); f(m32, 32); f(m33, 33); f(m34, 34); f(m35, 35); f(m36, 36);
    }
    else if constexpr (n == 38) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12); f(m13, 13); f(m14, 14); f(m15, 15); f(m16, 16); f(m17, 17); f(m18, 18); f(m19, 19); f(m20, 20); f(m21, 21); f(m22, 22); f(m23, 23); f(m24, 24); f(m25, 25); f(m26, 26); f(m27, 27); f(m28, 28); f(m29, 29); f(m30, 30); f(m31, 31); f(m32, 32); f(m33, 33); f(m34, 34); f(m35, 35); f(m36, 36); f(m37, 37);
    }
    else if constexpr (n == 39) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12); f(m13, 13); f(m14, 14); f(m15, 15); f(m16, 16); f(m17, 17); f(m18, 18); f(m19, 19); f(m20, 20); f(m21, 21); f(m22, 22); f(m23, 23); f(m24, 24); f(m25, 25); f(m26, 26); f(m27, 27); f(m28, 28); f(m29, 29); f(m30, 30); f(m31, 31); f(m32, 32); f(m33, 33); f(m34, 34); f(m35, 35); f(m36, 36); f(m37, 37); f(m38, 38);
    }
    else if constexpr (n == 40) {
        // The largest size accepted, matching the limit in the static_assert; its last index is
        // 39. A branch for 41 goes after this one, together with a higher limit.
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39] = t;
        f(m0, 0); f(m1, 1); f(m2, 2); f(m3, 3); f(m4, 4); f(m5, 5); f(m6, 6); f(m7, 7); f(m8, 8); f(m9, 9); f(m10, 10); f(m11, 11); f(m12, 12); f(m13, 13); f(m14, 14); f(m15, 15); f(m16, 16); f(m17, 17); f(m18, 18); f(m19, 19); f(m20, 20); f(m21, 21); f(m22, 22); f(m23, 23); f(m24, 24); f(m25, 25); f(m26, 26); f(m27, 27); f(m28, 28); f(m29, 29); f(m30, 30); f(m31, 31); f(m32, 32); f(m33, 33); f(m34, 34); f(m35, 35); f(m36, 36); f(m37, 37); f(m38, 38); f(m39, 39);
    }
}

}  // namespace aggregate_fields
