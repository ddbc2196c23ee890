#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace thorne
{

/** Where a document's text goes as it is made, in pieces: a file being written, a file compared with
    it, a count, or a string. */
class TextSink
{
public:
    virtual ~TextSink() = default;
    virtual void write (const char* data, size_t size) = 0;

    /** Says that the content cannot be made whole: what was written is not to be kept. */
    virtual void abandon() {}

    void write (const char* text) { write (text, std::char_traits<char>::length (text)); }
};

/** Counts the bytes, keeping none: a document made where nothing is to be written. */
class CountingSink final : public TextSink
{
public:
    using TextSink::write;
    void write (const char*, size_t size) override { bytes += size; }
    void abandon() override { abandoned = true; }

    uint64_t bytes = 0;
    bool abandoned = false;
};

/** Collects the bytes in a string. */
class StringSink final : public TextSink
{
public:
    using TextSink::write;
    void write (const char* data, size_t size) override { text.append (data, size); }

    std::string text;
};

} // namespace thorne
