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

    /** Offers the length of a piece whose bytes are known only by making them (a sample's text): true
        when the sink needs no more than the length, and the piece is then not to be made. */
    virtual bool takeLengthOnly (size_t) { return false; }

    void write (const char* text) { write (text, std::char_traits<char>::length (text)); }
};

/** Collects the bytes in a string. */
class StringSink final : public TextSink
{
public:
    using TextSink::write;
    void write (const char* data, size_t size) override { text.append (data, size); }

    std::string text;
};

/** Counts the bytes, keeping none: a document made where nothing is to be written. A piece whose
    length is known is counted by its length alone. */
class CountingSink final : public TextSink
{
public:
    using TextSink::write;
    void write (const char*, size_t size) override { bytes += size; }
    void abandon() override { abandoned = true; }

    bool takeLengthOnly (size_t size) override
    {
        bytes += size;
        return true;
    }

    uint64_t bytes = 0;
    bool abandoned = false;
};

} // namespace thorne
