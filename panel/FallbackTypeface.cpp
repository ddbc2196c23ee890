#include "panel/FallbackTypeface.h"

#include "files/platform/Fonts.h"

#include <map>
#include <mutex>

namespace
{
/** A glyph number holds the place of its face in its top byte; this place is a character's that
    draws as nothing. */
constexpr int faceShift = 24;
constexpr int glyphMask = (1 << faceShift) - 1;
constexpr int invisible = 0x7f;

/** Characters that only join or vary those beside them, or mark a direction: drawn as nothing,
    where a face that lacks them would draw a box. */
bool drawsAsNothing (juce::juce_wchar c)
{
    return (c >= 0x200b && c <= 0x200f) || (c >= 0x2028 && c <= 0x202e) || (c >= 0x2060 && c <= 0x2064) ||
           (c >= 0xfe00 && c <= 0xfe0f) || c == 0xfeff || (c >= 0xe0000 && c <= 0xe007f) ||
           (c >= 0xe0100 && c <= 0xe01ef);
}

bool beyondTheFirstPlane (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        if (p.getAndAdvance() > 0xffff)
            return true;

    return false;
}

bool isAscii (const juce::String& text)
{
    for (auto* byte = text.toRawUTF8(); *byte != 0; ++byte)
        if ((unsigned char) *byte >= 0x80)
            return false;

    return true;
}

/** The typeface of an installed face, made once for every font that falls back to it: by its family
    where JUCE knows it, otherwise from its file (JUCE finds no face in a collection of faces, a .ttc). */
juce::Typeface::Ptr typefaceOf (const thorne::platform::FontFace& face)
{
    static std::mutex lock;
    static std::map<juce::String, juce::Typeface::Ptr> made;
    static const auto known = juce::Font::findAllTypefaceNames();
    const std::scoped_lock held (lock);
    const auto key = face.family + "\n" + face.file.getFullPathName() + "\n" + juce::String (face.index);

    if (const auto found = made.find (key); found != made.end())
        return found->second;

    juce::Typeface::Ptr typeface;

    if (known.contains (face.family))
        typeface =
                juce::Typeface::createSystemTypefaceFor (juce::Font (face.family, 12.0f, juce::Font::plain));
    else if (juce::MemoryBlock bytes; face.index == 0 && face.file.loadFileAsData (bytes))
        typeface = juce::Typeface::createSystemTypefaceFor (bytes.getData(), bytes.getSize());

    return made[key] = typeface;
}
} // namespace

FallbackTypeface::FallbackTypeface (juce::Typeface::Ptr own)
    : juce::Typeface (own->getName(), own->getStyle())
{
    // Never moved once made, so that its own face is read without the lock.
    faces.reserve (invisible);
    installed.reserve (invisible);
    installed.push_back ({ own->getName(), {}, 0 });
    faces.push_back (std::move (own));
}

juce::Typeface::Ptr FallbackTypeface::around (juce::Typeface::Ptr own)
{
    if (own == nullptr || dynamic_cast<FallbackTypeface*> (own.get()) != nullptr)
        return own;

    return new FallbackTypeface (std::move (own));
}

juce::Font FallbackTypeface::fontAround (const juce::Font& font)
{
    return juce::Font (around (font.getTypefacePtr())).withHeight (font.getHeight());
}

int FallbackTypeface::faceOf (juce::juce_wchar character)
{
    if (character < 0x80)
        return 0;

    if (drawsAsNothing (character))
        return invisible;

    if (const auto found = chosen.find (character); found != chosen.end())
        return found->second;

    // A character that no face draws keeps its own face's box, which at least shows that it is there.
    auto face = 0;

    for (const auto& drawing : thorne::platform::facesDrawing (character, getName()))
    {
        if (drawing.family.equalsIgnoreCase (getName()))
            break;

        if (auto typeface = typefaceOf (drawing))
        {
            const auto place = std::find (faces.begin(), faces.end(), typeface);
            face = (int) (place - faces.begin());

            if (place == faces.end() && faces.size() == invisible)
                face = 0;
            else if (place == faces.end())
            {
                faces.push_back (typeface);
                installed.push_back (drawing);
            }

            break;
        }
    }

    return chosen[character] = face;
}

std::vector<FallbackTypeface::Run> FallbackTypeface::runsOf (const juce::String& text)
{
    const juce::ScopedLock held (lock);
    std::vector<Run> runs;
    int index = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++index)
    {
        const auto face = faceOf (p.getAndAdvance());

        if (runs.empty() || runs.back().face != face)
            runs.push_back ({ index, index, face });

        runs.back().end = index + 1;
    }

    return runs;
}

juce::Typeface* FallbackTypeface::faceOfGlyph (int glyphNumber) const
{
    const auto face = (size_t) (glyphNumber >> faceShift);
    const juce::ScopedLock held (lock);
    return face < faces.size() ? faces[face].get() : nullptr;
}

float FallbackTypeface::getStringWidth (const juce::String& text)
{
    if (isAscii (text))
        return faces.front()->getStringWidth (text);

    juce::Array<int> glyphs;
    juce::Array<float> xOffsets;
    getGlyphPositions (text, glyphs, xOffsets);
    return xOffsets.getLast();
}

void FallbackTypeface::getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs,
                                          juce::Array<float>& xOffsets)
{
    if (isAscii (text))
    {
        faces.front()->getGlyphPositions (text, glyphs, xOffsets);
        return;
    }

    float x = 0.0f;
    xOffsets.add (x);

    for (const auto& run : runsOf (text))
        addRun (text, run, glyphs, xOffsets, x);
}

void FallbackTypeface::addRun (const juce::String& text, const Run& run, juce::Array<int>& glyphs,
                               juce::Array<float>& xOffsets, float& x)
{
    const auto tag = run.face << faceShift;

    if (run.face == invisible)
    {
        for (auto i = run.start; i < run.end; ++i)
        {
            glyphs.add (tag);
            xOffsets.add (x);
        }

        return;
    }

    auto* face = faceOfGlyph (tag);
    const auto characters = text.substring (run.start, run.end);

    if (! beyondTheFirstPlane (characters))
    {
        juce::Array<int> runGlyphs;
        juce::Array<float> runOffsets;
        face->getGlyphPositions (characters, runGlyphs, runOffsets);

        for (const auto glyph : runGlyphs)
            glyphs.add (tag | (glyph & glyphMask));

        for (int i = 1; i < runOffsets.size(); ++i)
            xOffsets.add (x + runOffsets[i]);

        x += runOffsets.isEmpty() ? 0.0f : runOffsets.getLast();
        return;
    }

    // GDI, which JUCE's typefaces draw with on Windows, maps no character beyond the first plane: there
    // the system's table of the face gives those, a character at a time.
    const auto& system = [this, &run]() -> const thorne::platform::FontFace&
    {
        const juce::ScopedLock held (lock);
        return installed[(size_t) run.face];
    }();

    for (auto p = characters.getCharPointer(); ! p.isEmpty();)
    {
        const auto character = p.getAndAdvance();
        auto glyph = character > 0xffff ? thorne::platform::glyphBeyondTheFirstPlane (system, character)
                                        : std::nullopt;

        if (! glyph)
        {
            juce::Array<int> one;
            juce::Array<float> offsets;
            face->getGlyphPositions (juce::String::charToString (character), one, offsets);
            glyph = thorne::platform::FaceGlyph { one.isEmpty() ? 0 : one.getFirst(), offsets.getLast() };
        }

        glyphs.add (tag | (glyph->glyph & glyphMask));
        x += glyph->advance;
        xOffsets.add (x);
    }
}

bool FallbackTypeface::getOutlineForGlyph (int glyphNumber, juce::Path& path)
{
    auto* face = faceOfGlyph (glyphNumber);
    return face != nullptr && face->getOutlineForGlyph (glyphNumber & glyphMask, path);
}

juce::EdgeTable* FallbackTypeface::getEdgeTableForGlyph (int glyphNumber,
                                                         const juce::AffineTransform& transform,
                                                         float fontHeight)
{
    auto* face = faceOfGlyph (glyphNumber);
    return face != nullptr ? face->getEdgeTableForGlyph (glyphNumber & glyphMask, transform, fontHeight)
                           : nullptr;
}
