#include "PresetFixture.h"
#include "SystemReasons.h"
#include "TemporaryFolder.h"
#include "VectorLevels.h"
#include "translation/EmbeddedSample.h"
#include "translation/text/MemoryBlockBase64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#if ! JUCE_WINDOWS
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{
class ClickSampleTest : public testing::Test
{
protected:
    ClickSampleTest()
    {
        thorne1.createDirectory();
        thorne2.createDirectory();
    }

    /** Translates a preset naming this click sample; the log collects what the step reports. */
    thorne::Translation translate (const std::string& clickName)
    {
        log.clear();
        thorne::ThorneOnePreset preset { {}, clickName };
        return thorne::translatePreset (preset, { { thorne1, thorne2 } },
                                        [this] (const juce::String& t) { log += t; });
    }

    static juce::XmlElement& clickFile (const thorne::Translation& t)
    {
        auto* first = t.document->getFirstChildElement();
        EXPECT_EQ (first->getTagName(), "clickFile0");
        return *first;
    }

    /** The sample's embedded text as the document is given it: streamed from the sample opened, or, when
        none was, what the element holds. */
    static juce::String dataOf (const thorne::Translation& t)
    {
        if (! t.streamedSample)
            return clickFile (t).getStringAttribute ("data");

        thorne::StringSink sink;
        EXPECT_TRUE (thorne::writeEmbeddedSample (*t.streamedSample->reader, sink));
        return juce::String (sink.text);
    }

    static juce::String lastAttribute (const juce::XmlElement& e)
    {
        const auto last = e.getNumAttributes() - 1;
        return e.getAttributeName (last) + "=" + e.getAttributeValue (last);
    }

    static std::string decoded (const juce::String& data)
    {
        juce::MemoryBlock block;
        EXPECT_TRUE (block.fromBase64Encoding (data));
        return block.toString().toStdString();
    }

#if ! JUCE_WINDOWS
    /** Counts the times a file is opened, through the kernel's inotify, from construction on. */
    class OpenCounter
    {
    public:
        explicit OpenCounter (const juce::File& file)
            : fd (inotify_init1 (IN_NONBLOCK | IN_CLOEXEC))
        {
            EXPECT_GE (inotify_add_watch (fd, file.getFullPathName().toRawUTF8(), IN_OPEN | IN_ACCESS), 0);
        }
        ~OpenCounter() { ::close (fd); }

        int count() const
        {
            char events[4096];
            int opened = 0;
            for (ssize_t got; (got = ::read (fd, events, sizeof (events))) > 0;)
            {
                for (ssize_t offset = 0; offset < got; ++opened)
                {
                    inotify_event event;
                    std::memcpy (&event, events + offset, sizeof (event));
                    offset += (ssize_t) (sizeof (inotify_event) + event.len);
                }
            }
            return opened;
        }

    private:
        int fd;
    };
#endif

    TemporaryFolder temp;
    const juce::File thorne1 = temp / "Thorne1 Clicks";
    const juce::File thorne2 = temp / "Thorne2 Clicks";
    juce::String log;
};
} // namespace

TEST_F (ClickSampleTest, EmbedsASampleFoundWhereItsNameSays)
{
    writeTestFile (thorne1 / "Factory/Analog/Click 01.wav", "abc");

    const auto t = translate ("Analog/Click 01.wav");

    EXPECT_EQ (log, "");
    EXPECT_EQ (t.clickSample, thorne::ClickSampleOutcome::embedded);
    EXPECT_EQ (lastAttribute (*t.document), "clicksFiles=Factory/Analog/Click 01.wav;;");
    EXPECT_EQ (clickFile (t).getNumAttributes(), 2);
    EXPECT_EQ (clickFile (t).getAttributeName (0), "fullpath");
    EXPECT_EQ (clickFile (t).getStringAttribute ("fullpath"), thorne2.getFullPathName() +
                                                                      juce::File::getSeparatorString() +
                                                                      native ("Factory/Analog/Click 01.wav"));
    const auto data = dataOf (t);
    EXPECT_EQ (data, "3.gI1X");
    EXPECT_EQ (decoded (data), "abc");

    const auto text = thorneTwoText (*t.document);
    EXPECT_NE (text.find (";;\">\r\n  <clickFile0 fullpath=\""), std::string::npos) << text;
    EXPECT_NE (juce::XmlDocument::parse (juce::String (text)), nullptr);
}

TEST_F (ClickSampleTest, NamesNoSampleWhenTheNameIsEmpty)
{
    const auto t = translate ("");
    EXPECT_FALSE (t.clickSample);
    EXPECT_FALSE (t.document->hasAttribute ("clicksFiles"));
    EXPECT_EQ (t.document->getFirstChildElement()->getTagName(), "subAmpEnv");
    EXPECT_EQ (log, "");
}

TEST_F (ClickSampleTest, KeepsUserSamplesOutOfFactory)
{
    const struct
    {
        const char* name;
        const char* relativePath;
    } cases[] = {
        { "User/My Click.wav", "User/My Click.wav" },
        { "UserHit.wav", "UserHit.wav" },
        { "user/x.wav", "Factory/user/x.wav" },
        { "Analog/User/x.wav", "Factory/Analog/User/x.wav" },
    };

    for (const auto& c : cases)
    {
        writeTestFile (thorne1 / "Factory" / c.name, "x");
        const auto t = translate (c.name);
        EXPECT_EQ (t.document->getStringAttribute ("clicksFiles"), juce::String (c.relativePath) + ";;");
        EXPECT_EQ (clickFile (t).getStringAttribute ("fullpath"),
                   (thorne2 / c.relativePath).getFullPathName());
    }
}

TEST_F (ClickSampleTest, SubstitutesTheFirstMatchBelowTheClicksFolder)
{
    writeTestFile (thorne1 / "User/My Click.wav", "user sample");

    const auto t = translate ("User/My Click.wav");

    EXPECT_EQ (log, "Warning : Could not find file : " +
                            (thorne1 / "Factory/User/My Click.wav").getFullPathName() +
                            "\n using : " + (thorne1 / "User/My Click.wav").getFullPathName() + "\n");
    EXPECT_EQ (t.clickSample, thorne::ClickSampleOutcome::substituted);
    EXPECT_EQ (t.document->getStringAttribute ("clicksFiles"), "User/My Click.wav;;");
    EXPECT_EQ (clickFile (t).getStringAttribute ("fullpath"),
               (thorne2 / "User/My Click.wav").getFullPathName());
    EXPECT_EQ (decoded (dataOf (t)), "user sample");
}

TEST_F (ClickSampleTest, FindsSubstitutesByLongerNameOtherCaseOrWildcard)
{
    const struct
    {
        const char* name;
        const char* present;
    } cases[] = {
        { "Hit.wav", "Deep/Big Hit.wav" },     { "Hit.wav", "Deep/er/HIT.WAV" },
        { "Kit/Hit.wav", ".hidden/.Hit.wav" }, // hidden files and folders are searched
        { "Hit, hard.wav", "x/Hard.WAV" },     // "," separates alternatives
        { "Hit, hard.wav", "x/Soft Hit" },     { "H?t.wav", "Hot.wav" },
    };

    for (const auto& c : cases)
    {
        TemporaryFolder other;
        const auto clicks = other / "clicks";
        writeTestFile (clicks / c.present, c.present);
        thorne::ThorneOnePreset preset { {}, c.name };
        log.clear();
        const auto t = thorne::translatePreset (preset, { { clicks, thorne2 } },
                                                [this] (const juce::String& text) { log += text; });

        EXPECT_EQ (t.clickSample, thorne::ClickSampleOutcome::substituted) << c.name << " / " << c.present;
        EXPECT_TRUE (log.endsWith ("\n using : " + (clicks / c.present).getFullPathName() + "\n")) << log;
        EXPECT_EQ (decoded (dataOf (t)), c.present);
    }
}

TEST_F (ClickSampleTest, LogsASampleFoundNowhereAndStillRecordsTheName)
{
    writeTestFile (thorne1 / "Factory/Other.wav", "other");

    const auto t = translate ("Analog/Missing.wav");

    EXPECT_EQ (log, "ERROR : Could not find file : " +
                            (thorne1 / "Factory/Analog/Missing.wav").getFullPathName() + "\n");
    EXPECT_EQ (t.clickSample, thorne::ClickSampleOutcome::notFound);
    EXPECT_EQ (t.document->getStringAttribute ("clicksFiles"), "Factory/Analog/Missing.wav;;");
    EXPECT_EQ (clickFile (t).getNumAttributes(), 0);
    EXPECT_NE (thorneTwoText (*t.document).find ("\r\n  <clickFile0/>\r\n  <subAmpEnv/>"), std::string::npos);
}

TEST_F (ClickSampleTest, EmbedsAnEmptySample)
{
    writeTestFile (thorne1 / "Factory/Empty.wav", "");
    EXPECT_EQ (dataOf (translate ("Empty.wav")), "0.");
    EXPECT_EQ (log, "");
}

TEST_F (ClickSampleTest, OpensNothingOutsideTheClicksFolderThroughTheName)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "the count of opens comes from Linux's inotify";
#else
    writeTestFile (temp / "outside.wav", "sentinel");
    writeTestFile (thorne1 / "Other/inside.wav", "inside");
    const OpenCounter sentinelOpens (temp / "outside.wav");

    // Climbing out, or a complete path: the sentinel is never read; the search runs by the last step.
    for (const auto& name :
         { std::string ("../../outside.wav"), (temp / "outside.wav").getFullPathName().toStdString() })
    {
        const auto t = translate (name);
        EXPECT_EQ (t.clickSample, thorne::ClickSampleOutcome::notFound) << name;
        EXPECT_TRUE (log.startsWith ("ERROR : Could not find file : ")) << log;
        EXPECT_EQ (clickFile (t).getNumAttributes(), 0);
    }
    EXPECT_EQ (sentinelOpens.count(), 0);

    // A substitute of the same name inside the folder is taken instead.
    writeTestFile (thorne1 / "Found/outside.wav", "substitute");
    EXPECT_EQ (decoded (dataOf (translate ("../../outside.wav"))), "substitute");

    // Steps that stay inside the folder are followed.
    const auto inside = translate ("../Other/inside.wav");
    EXPECT_EQ (inside.clickSample, thorne::ClickSampleOutcome::embedded) << log;
    EXPECT_EQ (decoded (dataOf (inside)), "inside");
#endif
}

TEST_F (ClickSampleTest, NeverRecordsALocationOutsideTheThorneTwoClicksFolder)
{
    writeTestFile (thorne1 / "Found/Kick.wav", "kick");
    const auto absolute = (temp / "Kick.wav").getFullPathName().toStdString();

    // Names whose own steps climb out are recorded by their file name in "Factory", with a warning;
    // every other name as it is, a complete POSIX path below "Factory" included.
    const struct
    {
        std::string name;
        juce::String recorded;
        bool warned;
    } cases[] = {
        { "User/../../../../../../../../etc/cron.d/Kick.wav", "Factory/Kick.wav", true },
        { "../../Kick.wav", "Factory/Kick.wav", true },
        { "User/../../Thorne2/Clicks/Kick.wav", "Factory/Kick.wav", true },
        { "User/../Factory/Kick.wav", "User/../Factory/Kick.wav", false },
        { "../Found/Kick.wav", "Factory/../Found/Kick.wav", false },
#if JUCE_WINDOWS
        { absolute, "Factory/Kick.wav", true }, // a drive's path is no name below "Factory"
#else
        { absolute, "Factory/" + juce::String (absolute), false },
#endif
    };

    for (const auto& c : cases)
    {
        const auto t = translate (c.name);
        EXPECT_EQ (t.document->getStringAttribute ("clicksFiles"), c.recorded + ";;") << c.name;
        EXPECT_EQ (clickFile (t).getStringAttribute ("fullpath"), (thorne2 / c.recorded).getFullPathName());
        EXPECT_TRUE (clickFile (t)
                             .getStringAttribute ("fullpath")
                             .startsWith (thorne2.getFullPathName() + juce::File::getSeparatorString()));

        const auto warning = "Warning : Sample path outside the clicks folder : " + juce::String (c.name) +
                             "\n recorded as : " + c.recorded + "\n";
        EXPECT_EQ (log.contains (warning), c.warned) << log;
        EXPECT_EQ (decoded (dataOf (t)), "kick");
    }
}

TEST_F (ClickSampleTest, ReadsSampleNamesWithTheSystemsOwnPathSyntax)
{
    // The file a hostile name reaches for, above the clicks folder, and a file of the same name inside.
    writeTestFile (temp / "secret.txt", "sentinel");
    writeTestFile (thorne1 / "Found/secret.txt", "inside");
    const auto secret = (temp / "secret.txt").getFullPathName();
    const auto withBackslashes = secret.replaceCharacter ('/', '\\');
    const auto withSlashes = secret.replaceCharacter ('\\', '/');
    const auto withoutDrive = withBackslashes.fromFirstOccurrenceOf ("\\", true, false);

    // Windows reads each of these as leading outside the Thorne 1 clicks folder: the search by the last
    // step runs instead. Recorded below "Factory", those with a drive or climbing steps would still
    // lead outside the Thorne 2 clicks folder, and are recorded by their file name; the others stay
    // inside it and are recorded as they stand, as on every system. On the POSIX systems "\" is part
    // of a name, so every one is a name of its own, recorded as it stands.
    const struct
    {
        juce::String name;
        const char* recordedOnWindows; // and warned; nullptr: recorded as it stands
    } cases[] = {
        { "..\\..\\secret.txt", "Factory/secret.txt" },
        { withBackslashes, "Factory/secret.txt" },  // a drive's path
        { withSlashes, "Factory/secret.txt" },      // the same with "/"
        { withoutDrive, nullptr },                  // from the current drive's top
        { "Z:secret.txt", "Factory/secret.txt" },   // from drive Z's current folder
        { "\\\\host\\share\\secret.txt", nullptr }, // a share: no machine is asked
        { "//host/share/secret.txt", nullptr },
        { "\\\\?\\" + withBackslashes, "Factory/secret.txt" }, // the long form
        { ".. \\..\\secret.txt", "Factory/secret.txt" },       // dots and spaces, as Windows may read them
        { "..\\Found\\secret.txt", nullptr },
    };

    // Every path the step asks the file system about, to see that none lies outside the clicks folder.
    struct AskedPaths final : thorne::ClickSampleStore
    {
        std::unique_ptr<thorne::SampleReader> open (const juce::File& sample) const override
        {
            asked.add (sample);
            return thorne::clickSamplesOnDisk().open (sample);
        }
        std::optional<thorne::OpenedSample> openSubstitute (const juce::File& folder,
                                                            const juce::String& name) const override
        {
            asked.add (folder);
            return thorne::clickSamplesOnDisk().openSubstitute (folder, name);
        }
        mutable juce::Array<juce::File> asked;
    } store;

    for (const auto& c : cases)
    {
        store.asked.clear();
        log.clear();
        thorne::ConversionSettings settings { { thorne1, thorne2 }, &store };
        const auto t = thorne::translatePreset ({ {}, c.name.toStdString() }, settings,
                                                [this] (const juce::String& text) { log += text; });

        for (const auto& asked : store.asked)
            EXPECT_TRUE (asked == thorne1 || asked.isAChildOf (thorne1))
                    << c.name << " asked " << asked.getFullPathName();

        if (clickFile (t).hasAttribute ("data"))
        {
            EXPECT_NE (decoded (dataOf (t)), "sentinel") << c.name;
            EXPECT_TRUE (juce::File (clickFile (t).getStringAttribute ("fullpath")).isAChildOf (thorne2))
                    << c.name;
        }

#if JUCE_WINDOWS
        const juce::String recorded =
                c.recordedOnWindows != nullptr ? c.recordedOnWindows : "Factory/" + c.name;
        const auto warned = c.recordedOnWindows != nullptr;
#else
        const auto recorded = "Factory/" + c.name;
        const auto warned = false;
#endif
        EXPECT_EQ (t.document->getStringAttribute ("clicksFiles"), recorded + ";;") << c.name;
        EXPECT_EQ (log.contains ("Warning : Sample path outside the clicks folder : "), warned) << log;
    }

#if JUCE_WINDOWS
    // Inside the folder by Windows' reading, the name is followed, whichever separator it uses.
    const auto inside = translate ("..\\Found/secret.txt");
    EXPECT_EQ (inside.clickSample, thorne::ClickSampleOutcome::embedded) << log;
    EXPECT_EQ (decoded (dataOf (inside)), "inside");
#endif
}

TEST_F (ClickSampleTest, RecordsACompletePathBelowFactoryOnEverySystem)
{
    // A complete POSIX path stays inside the Thorne 2 clicks folder once put below "Factory", on Windows
    // too: the document is the same on every system, apart from the form of "fullpath".
    writeTestFile (thorne1 / "Found/Click 02.wav", "click");

    for (const juce::String name : { "/abs/Click 02.wav", "//abs/Click 02.wav" })
    {
        const auto t = translate (name.toStdString());
        EXPECT_EQ (t.document->getStringAttribute ("clicksFiles"), "Factory/" + name + ";;");
        EXPECT_EQ (clickFile (t).getStringAttribute ("fullpath"),
                   (thorne2 / "Factory/abs/Click 02.wav").getFullPathName());
        EXPECT_EQ (decoded (dataOf (t)), "click");
        EXPECT_FALSE (log.contains ("Warning : Sample path outside the clicks folder")) << log;
    }
}

TEST_F (ClickSampleTest, RecordsNoLocationAtADevice)
{
    // Names Windows reads as a device in a step of their location, with or without an extension: no
    // file can be opened there, so nothing is looked for, embedded or recorded at it, and the log says
    // why. On the POSIX systems they are names like any other.
    for (const std::string name : { "COM1.wav", "Kits\\AUX.wav", "UserKits/COM1.wav", "CON", "nul.txt",
                                    "Kits/LPT\xc2\xb9.wav", "CONOUT$", "User/prn .wav" })
    {
        const auto text = juce::String::fromUTF8 (name.c_str());
        const auto t = translate (name);
        const auto recorded = text.startsWith ("User") ? text : "Factory/" + text;
        EXPECT_EQ (t.document->getStringAttribute ("clicksFiles"), recorded + ";;") << name;
#if JUCE_WINDOWS
        EXPECT_EQ (log, "ERROR : Click sample names a device, not a file : " + text + "\n");
        EXPECT_EQ (t.clickSample, thorne::ClickSampleOutcome::notFound);
        EXPECT_EQ (clickFile (t).getNumAttributes(), 0) << name;
#else
        EXPECT_EQ (log, "ERROR : Could not find file : " +
                                thorne1.getChildFile ("Factory").getChildFile (text).getFullPathName() +
                                "\n");
#endif
    }
}

TEST_F (ClickSampleTest, EndsTheSearchThroughALinkLoop)
{
    writeTestFile (thorne1 / "Deep/Kick.wav", "kick");
    ASSERT_TRUE (makeFolderLink (thorne1, thorne1 / "Deep/Loop"));

    const auto t = translate ("Kick.wav");
    EXPECT_EQ (t.clickSample, thorne::ClickSampleOutcome::substituted);
    EXPECT_EQ (decoded (dataOf (t)), "kick");

    EXPECT_EQ (translate ("Nowhere.wav").clickSample, thorne::ClickSampleOutcome::notFound);
}

TEST_F (ClickSampleTest, LogsASampleThatCannotBeReadAndEmbedsNothing)
{
#if JUCE_WINDOWS
    // A sample another program holds open without sharing it: even an administrator cannot read it.
    writeTestFile (thorne1 / "Factory/Pipe.wav", "held");
    const auto held = CreateFileW ((thorne1 / "Factory/Pipe.wav").getFullPathName().toWideCharPointer(),
                                   GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE (held, INVALID_HANDLE_VALUE);
#else
    // A pipe passes for a file but holds no sample; even root cannot read it as one.
    (thorne1 / "Factory").createDirectory();
    ASSERT_EQ (mkfifo ((thorne1 / "Factory/Pipe.wav").getFullPathName().toRawUTF8(), 0644), 0);
#endif

    const auto t = translate ("Pipe.wav");

    // The reason the system gave, where it gave one: a pipe is refused by its facts, not by the system.
#if JUCE_WINDOWS
    const auto reason = systemReasons::shownAtTheEnd (systemReasons::sharingViolation);
#else
    const juce::String reason;
#endif
    EXPECT_EQ (log, "ERROR : Could not read file : " + (thorne1 / "Factory/Pipe.wav").getFullPathName() +
                            reason + "\n");
    EXPECT_EQ (t.clickSample, thorne::ClickSampleOutcome::unreadable);
    EXPECT_EQ (clickFile (t).getNumAttributes(), 0);
    EXPECT_TRUE (t.document->hasAttribute ("clicksFiles"));
#if JUCE_WINDOWS
    CloseHandle (held);
#endif
}

TEST_F (ClickSampleTest, RefusesASampleTooLargeForTheEmbeddedCount)
{
    // Sparse: four gibibytes that take no disk space, and are never read.
    const auto huge = thorne1 / "Factory/Huge.wav";
    setSparseLength (huge, 0x100000000ll);

    const auto t = translate ("Huge.wav");

    EXPECT_EQ (log, "ERROR : Click sample too large : " + huge.getFullPathName() + "\n");
    EXPECT_EQ (t.clickSample, thorne::ClickSampleOutcome::tooLarge);
    EXPECT_EQ (clickFile (t).getNumAttributes(), 0);
}

TEST_F (ClickSampleTest, DecodesANameThatIsNotUtf8WithReplacementCharacters)
{
    const auto t = translate ("Bad\xff\xfe Name.wav");

    EXPECT_EQ (t.document->getStringAttribute ("clicksFiles"),
               juce::String::fromUTF8 ("Factory/Bad\xef\xbf\xbd\xef\xbf\xbd Name.wav;;"));
    const auto text = thorneTwoText (*t.document);
    EXPECT_NE (text.find ("clicksFiles=\"Factory/Bad&#65533;&#65533; Name.wav;;\""), std::string::npos);
    EXPECT_NE (juce::XmlDocument::parse (juce::String (text)), nullptr);
}

TEST_F (ClickSampleTest, SearchesNothingForANameThatEndsInAFolder)
{
    // Every one of these would leave the search "*" or the name of a folder to look for; a file stands
    // below the clicks folder that any search would take.
    writeTestFile (thorne1 / "Factory/Kits/Kick.wav", "kick");
    writeTestFile (thorne1 / "Factory/Kick.wav", "kick");
    writeTestFile (thorne1 / "Other/BigKits", "a file named like the folder");

    for (const std::string name : { "/", "Kits/", "Kits//", "Kits/.", "Kits/Kick.wav/..",
                                    "Kick.wav/" }) // a file named as a folder opens nothing
    {
        const auto t = translate (name);
        EXPECT_EQ (t.clickSample, thorne::ClickSampleOutcome::notFound) << name;
        // (On Windows "/" is also a path of its own, recorded with a warning after this line.)
        EXPECT_TRUE (log.startsWith ("ERROR : Could not find file : " +
                                     (thorne1 / "Factory").getChildFile (name).getFullPathName() + "\n"))
                << log;
        EXPECT_EQ (clickFile (t).getNumAttributes(), 0) << name;
        EXPECT_TRUE (t.document->hasAttribute ("clicksFiles")) << name;
    }
}

TEST_F (ClickSampleTest, PassesOverSubstitutesThatCannotBeRead)
{
    // Matches that cannot be read, several so that the walk meets at least one of them before the
    // readable one whatever order the file system lists them in.
#if JUCE_WINDOWS
    std::vector<HANDLE> held;
    for (const auto* name : { "A Kick.wav", "B Kick.wav", "C Kick.wav" })
    {
        writeTestFile (thorne1 / "Moved" / name, "held");
        held.push_back (CreateFileW ((thorne1 / "Moved" / name).getFullPathName().toWideCharPointer(),
                                     GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_NE (held.back(), INVALID_HANDLE_VALUE);
    }
#else
    (thorne1 / "Moved").createDirectory();
    for (const auto* name : { "A Kick.wav", "B Kick.wav", "C Kick.wav" })
        ASSERT_TRUE ((temp / "nowhere").createSymbolicLink (thorne1 / "Moved" / name, false));
    ASSERT_EQ (mkfifo ((thorne1 / "Moved/D Kick.wav").getFullPathName().toRawUTF8(), 0644), 0);
    ASSERT_TRUE ((thorne1 / "Moved/Sub").createDirectory());
    ASSERT_TRUE ((thorne1 / "Moved/Sub").createSymbolicLink (thorne1 / "Moved/E Kick.wav", false));
#endif

    const auto convert = [this] (const thorne::ClickSampleStore& store)
    {
        log.clear();
        thorne::ConversionSettings settings { { thorne1, thorne2 }, &store };
        return thorne::translatePreset ({ {}, "Kick.wav" }, settings,
                                        [this] (const juce::String& text) { log += text; });
    };
    const auto lookedUp = (thorne1 / "Factory/Kick.wav").getFullPathName();

    // Only matches that cannot be read: none is taken.
    EXPECT_EQ (convert (thorne::clickSamplesOnDisk()).clickSample, thorne::ClickSampleOutcome::notFound);
    EXPECT_EQ (log, "ERROR : Could not find file : " + lookedUp + "\n");

    // A readable one is taken wherever the walk meets it.
    writeTestFile (thorne1 / "Moved/Readable Kick.wav", "readable");
    const auto t = convert (thorne::clickSamplesOnDisk());

    EXPECT_EQ (t.clickSample, thorne::ClickSampleOutcome::substituted);
    EXPECT_EQ (log, "Warning : Could not find file : " + lookedUp +
                            "\n using : " + (thorne1 / "Moved/Readable Kick.wav").getFullPathName() + "\n");
    EXPECT_EQ (decoded (dataOf (t)), "readable");

#if JUCE_WINDOWS
    for (auto handle : held)
        CloseHandle (handle);
#endif
}
