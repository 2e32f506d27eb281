// The two value shapes of the variable store, laid out as user libraries see
// them. Both are one 32-bit reference into the arena (platform/Arena.h):
//
//   StoreString   0 for the empty text, else the address of the first UTF-16
//                 unit; the 32-bit length in units stands in the four bytes
//                 before it and a zero unit follows the last one.
//   StoreArray<T> 0 for an empty array, else the address of element 0; the
//                 32-bit element count stands in the four bytes before it.
//                 Arrays of arrays hold the references of their rows.
//
// Each value owns its block: it is not copyable; the store moves values as
// raw bytes (a reference moves with its 4 bytes).
#pragma once
#include "platform/Arena.h"
#include <QString>
#include <cstdint>
#include <cstring>
#include <new>

class StoreString {
public:
    StoreString() = default;
    StoreString(const StoreString&) = delete;
    StoreString& operator=(const StoreString&) = delete;

    // The reference as a user library sees it (0 for the empty text).
    uint32_t Reference() const { return ref; }
    int32_t Length() const { return ref ? reinterpret_cast<const int32_t*>(uintptr_t(ref))[-1] : 0; }
    bool IsEmpty() const { return ref == 0 || Length() == 0; }
    const char16_t* Units() const { return reinterpret_cast<const char16_t*>(uintptr_t(ref)); }

    QString ToQString() const {
        return ref ? QString(reinterpret_cast<const QChar*>(Units()), Length()) : QString();
    }
    operator QString() const { return ToQString(); }

    bool Equals(const QString& s) const {
        const int32_t n = Length();
        return n == s.size() && (n == 0 || std::memcmp(Units(), s.constData(), size_t(n) * 2) == 0);
    }
    bool operator==(const QString& s) const { return Equals(s); }
    bool StartsWith(const QString& s) const {
        const int32_t n = int32_t(s.size());
        return n <= Length() && (n == 0 || std::memcmp(Units(), s.constData(), size_t(n) * 2) == 0);
    }

    // Stores a copy of the text; reuses the block when it is large enough.
    // Throws std::bad_alloc when the arena is exhausted (the value is then
    // unchanged).
    void Set(const QString& s) { Set(reinterpret_cast<const char16_t*>(s.constData()), int32_t(s.size())); }
    void Set(const char16_t* units, int32_t length);
    // Back to the empty text, releasing the block.
    void Clear() noexcept;

private:
    uint32_t ref = 0;
};
static_assert(sizeof(StoreString) == 4);

template <class T> class StoreArray;

// Releasing the value held by an element before its storage goes away.
inline void StoreRelease(int32_t&) noexcept {}
inline void StoreRelease(double&) noexcept {}
inline void StoreRelease(StoreString& s) noexcept { s.Clear(); }
template <class T> void StoreRelease(StoreArray<T>& a) noexcept;

template <class T>
class StoreArray {
public:
    StoreArray() = default;
    StoreArray(const StoreArray&) = delete;
    StoreArray& operator=(const StoreArray&) = delete;

    uint32_t Reference() const { return ref; }
    bool Assigned() const { return ref != 0; }
    int32_t Length() const { return ref ? reinterpret_cast<const int32_t*>(uintptr_t(ref))[-1] : 0; }
    T* Data() { return reinterpret_cast<T*>(uintptr_t(ref)); }
    const T* Data() const { return reinterpret_cast<const T*>(uintptr_t(ref)); }
    T& operator[](int32_t i) { return Data()[i]; }
    const T& operator[](int32_t i) const { return Data()[i]; }

    // Gives the array n elements, keeping the first min(n, length) ones and
    // zeroing new ones; n <= 0 releases the array. Throws std::bad_alloc
    // (the array unchanged) when the arena cannot hold n elements.
    void SetLength(int32_t n);
    // Like SetLength, but answers false instead of throwing.
    bool TrySetLength(int32_t n) noexcept;
    void Release() noexcept { SetLengthZero(); }

private:
    static constexpr size_t Header = 8;  // keeps element 0 8-byte aligned
    int32_t& CountField() { return reinterpret_cast<int32_t*>(uintptr_t(ref))[-1]; }
    size_t Capacity() const {
        return ref ? (plat::ArenaBlockSize(reinterpret_cast<const char*>(uintptr_t(ref)) - Header) - Header) / sizeof(T) : 0;
    }
    void SetLengthZero() noexcept {
        if (!ref) return;
        const int32_t n = Length();
        for (int32_t i = 0; i < n; ++i) StoreRelease(Data()[i]);
        plat::ArenaFree(reinterpret_cast<char*>(uintptr_t(ref)) - Header);
        ref = 0;
    }
    uint32_t ref = 0;
};

template <class T> void StoreRelease(StoreArray<T>& a) noexcept { a.Release(); }

template <class T>
bool StoreArray<T>::TrySetLength(int32_t n) noexcept {
    if (n <= 0) { SetLengthZero(); return true; }
    const int32_t old = Length();
    if (n <= old) {
        for (int32_t i = n; i < old; ++i) StoreRelease(Data()[i]);
        CountField() = n;
        return true;
    }
    if (size_t(n) <= Capacity()) {
        std::memset(static_cast<void*>(Data() + old), 0, size_t(n - old) * sizeof(T));
        CountField() = n;
        return true;
    }
    if (size_t(n) > (plat::ArenaMaxBlock - Header) / sizeof(T)) return false;
    // Grow with headroom so that arrays grown one element at a time do not
    // copy themselves on every step.
    size_t want = size_t(n) + size_t(n) / 4;
    if (want > (plat::ArenaMaxBlock - Header) / sizeof(T)) want = size_t(n);
    char* block = static_cast<char*>(plat::ArenaTryAllocate(Header + want * sizeof(T)));
    if (!block) return false;
    const uint32_t fresh = plat::ArenaAddress(block + Header);
    if (old > 0) std::memcpy(block + Header, Data(), size_t(old) * sizeof(T));
    if (ref) plat::ArenaFree(reinterpret_cast<char*>(uintptr_t(ref)) - Header);
    ref = fresh;
    CountField() = n;
    return true;
}

template <class T>
void StoreArray<T>::SetLength(int32_t n) {
    if (!TrySetLength(n)) throw std::bad_alloc();
}
