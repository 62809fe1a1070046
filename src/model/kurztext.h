#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A text field of a race record: single-byte Windows-1252 characters, at most
// Capacity of them. A longer text is cut when it is stored, so a field can
// always be written into its fixed slot of a record file.
template <std::size_t Capacity = 255> class KurzText {
public:
    static constexpr std::size_t Kapazitaet = Capacity;

    KurzText() = default;
    explicit KurzText(std::string_view bytes) : m_bytes(bytes.substr(0, Capacity)) {}
    explicit KurzText(const char* bytes) : KurzText(std::string_view(bytes)) {}
    explicit KurzText(const std::string& bytes) : KurzText(std::string_view(bytes)) {}

    const std::string& bytes() const noexcept { return m_bytes; }
    std::string_view view() const noexcept { return m_bytes; }
    const char* c_str() const noexcept { return m_bytes.c_str(); }
    std::size_t size() const noexcept { return m_bytes.size(); }
    bool empty() const noexcept { return m_bytes.empty(); }

    // Exact, byte-for-byte comparisons.
    friend bool operator==(const KurzText& a, const KurzText& b) = default;
    friend bool operator==(const KurzText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const KurzText& a, const char* b) { return a.view() == b; }
    friend bool operator==(const KurzText& a, const std::string& b) { return a.view() == b; }

private:
    std::string m_bytes;
};
