// Feeds arbitrary bytes, as a preset file, through the whole conversion of one preset: reading, the
// parameter walk, the click-sample step against a small clicks folder, and the write. Every input must
// end either with nothing written and the invalid-preset line logged, or with a Thorne 2 document that
// parses as XML. A click-sample name must never reach the file kept outside the clicks folder.

#include "batch/ContentFolders.h"
#include "batch/PresetFile.h"
#include "translation/text/MemoryBlockBase64.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// libFuzzer's entry points.
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

namespace
{
struct Workspace
{
    juce::File root, source, target, clicks1;
    std::string outsideSampleData;
};

Workspace* workspace = nullptr;

[[noreturn]] void fail (const char* what, const juce::String& detail)
{
    std::fprintf (stderr, "check failed: %s\n%s\n", what, detail.toRawUTF8());
    std::abort();
}

/** Writes the file in place; an empty input must stay an empty file, not become a missing one. */
void writeFile (const juce::File& file, const std::string& bytes)
{
    file.getParentDirectory().createDirectory();
    auto* out = std::fopen (file.getFullPathName().toRawUTF8(), "wb");

    if (out == nullptr || std::fwrite (bytes.data(), 1, bytes.size(), out) != bytes.size() ||
        std::fclose (out) != 0)
        fail ("cannot write a file of the workspace", file.getFullPathName());
}

/** Clicks folders with a sample where names say, one the search must find, a link back up the tree, and
    a sample beside the clicks folder that no name may reach. */
void makeWorkspace()
{
    auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                           .getChildFile ("thorne-fuzz-XXXXXX")
                           .getFullPathName()
                           .toStdString();
    if (mkdtemp (pattern.data()) == nullptr)
        fail ("cannot make a temporary folder", pattern);

    workspace = new Workspace();
    auto& w = *workspace;
    w.root = juce::File (pattern);
    w.source = w.root.getChildFile ("in.preset");
    w.target = w.root.getChildFile ("out/in.preset");
    w.clicks1 = thorne::content::thorne1ClicksDir (w.root);

    writeFile (w.clicks1.getChildFile ("Factory/Kick.wav"), "kick sample");
    writeFile (w.clicks1.getChildFile ("User/Mine.wav"), std::string ("mine\0sample", 11));
    writeFile (w.clicks1.getChildFile ("Moved/Snare.wav"), "snare sample");
    w.clicks1.getChildFile ("Moved/Up").createSymbolicLink (w.clicks1, true);

    w.outsideSampleData = "sample outside the clicks folder";
    writeFile (w.clicks1.getSiblingFile ("Outside.wav"), w.outsideSampleData);
    w.outsideSampleData = thorne::memoryBlockBase64 (w.outsideSampleData.data(), w.outsideSampleData.size());
}

void removeWorkspace()
{
    if (workspace != nullptr)
        workspace->root.deleteRecursively (false);
}

void checkDocument (const juce::File& target, const juce::String& log)
{
    auto document = juce::XmlDocument::parse (target);

    if (document == nullptr || ! document->hasTagName ("thorne2"))
        fail ("the document does not parse as a Thorne 2 document", log);

    if (const auto* click = document->getChildByName ("clickFile0"))
        if (click->getStringAttribute ("data").toStdString() == workspace->outsideSampleData)
            fail ("a sample outside the clicks folder was embedded", log);
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    makeWorkspace();
    std::atexit (removeWorkspace);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& w = *workspace;
    writeFile (w.source, std::string (reinterpret_cast<const char*> (data), size));

    juce::String log;
    const auto result = thorne::convertPresetFile (w.source, w.target, thorne::conversionSettingsFor (w.root),
                                                   [&log] (const juce::String& text) { log += text; });

    const auto invalidLogged = log.contains ("ERROR : Not a valid Thorne 1 preset : ");

    if (result.outcome == thorne::PresetOutcome::notAPreset)
    {
        if (! invalidLogged || w.target.exists())
            fail ("an invalid preset must log its line and leave nothing", log);
    }
    else if (result.outcome == thorne::PresetOutcome::converted && ! invalidLogged)
    {
        checkDocument (w.target, log);
    }
    else
    {
        fail ("the preset was neither refused nor written", log);
    }

    w.target.deleteFile();
    return 0;
}
