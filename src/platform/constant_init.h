// SPDX-License-Identifier: MIT
// Records of static storage that the compiler fills in (constant initialisation), so that the
// program starts with them made: no constructor runs for them at start. GCC evaluates their
// constructors, std::string's among them, at compile time, and refuses a record it cannot (a
// compile error where the record is declared). Clang with this C++ library, and the web
// edition's library, cannot evaluate std::string so: there such a record is made when the program
// starts, as any other.
#pragma once

#if defined(__GNUC__) && !defined(__clang__)
#define KMODULI_CONSTINIT constinit
#else
#define KMODULI_CONSTINIT
#endif

// Static storage for one record that is never destroyed (a run that ends through exit leaves it
// as it was, as a record made on the heap would be): a union runs no destructor of its member.
template <class Record>
union NeverDestroyed {
    Record record;
    constexpr NeverDestroyed() : record() {}
    ~NeverDestroyed() {}
};
