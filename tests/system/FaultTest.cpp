// The converter against a hostile world: folders it may not write into, a disk that fills up, a kill at
// any moment, and names no one would choose. Nothing may be lost, corrupted or reported as converted.

#include "ConverterProcess.h"
#include "PresetBytes.h"
#include "PresetFixture.h"
#include "SampleBytes.h"
#include "SystemReasons.h"
#include "TemporaryFolder.h"
#include "batch/BatchSummary.h"
#include "batch/ContentFolders.h"
#include "batch/PresetBatch.h"
#include "batch/PresetCount.h"
#include "batch/PresetFile.h"
#include "batch/PresetWalk.h"
#include "files/DestinationTree.h"
#include "files/platform/Platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <random>
#include <set>
#include <thread>

#if ! JUCE_WINDOWS
#include "ScopedMount.h"
#include "UnprivilegedUser.h"

#include <sys/resource.h>
#include <sys/stat.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define THORNE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define THORNE_ADDRESS_SANITIZER 1
#endif
#endif

namespace
{
class FaultTest : public testing::Test
{
protected:
    thorne::BatchReport convert (const juce::File& to)
    {
        log.clear();
        return thorne::convertPresetTree (source, to, settings(),
                                          [this] (const juce::String& t) { log += t; });
    }

    thorne::PresetResult convertOne (const juce::File& from, const juce::File& to)
    {
        log.clear();
        return thorne::convertPresetFile (from, to, settings(), [this] (const juce::String& t) { log += t; });
    }

    thorne::ConversionSettings settings() const { return thorne::conversionSettingsFor (root); }

#if ! JUCE_WINDOWS
    /** For a converter started by runConverter: an address space of 1 GB, far less than the samples or
        presets of the tests that set it would take if held whole. */
    static void limitAddressSpaceToAGigabyte()
    {
        const rlimit limit { 1LL << 30, 1LL << 30 };
        setrlimit (RLIMIT_AS, &limit);
    }
#endif

    std::vector<std::string> convertArguments (const juce::File& to) const
    {
        return convertArguments (source, to);
    }

    std::vector<std::string> convertArguments (const juce::File& from, const juce::File& to) const
    {
        return { "--content-root", root.getFullPathName().toStdString(), from.getFullPathName().toStdString(),
                 to.getFullPathName().toStdString() };
    }

    /** Every value positive, so every group of the three envelopes is a break-point. */
    static std::vector<float> envelopeValues()
    {
        std::vector<float> values (784, 0.25f);
        values[770] = 6.0f;
        return values;
    }

    /** A library of nested folders: presets with samples found where named, samples found by the search,
        and samples found nowhere; the samples are large enough for writes to take time. */
    void writeLibrary (int presets)
    {
        std::mt19937 random (7);
        for (int i = 0; i < 20; ++i)
        {
            std::string sample ((size_t) (20000 + 5000 * i), '\0');
            for (auto& byte : sample)
                byte = (char) random();
            writeTestFile (clicks1 / ((i % 4 == 0 ? "Moved/" : "Factory/") + juce::String (i) + ".wav"),
                           sample);
        }

        for (int i = 0; i < presets; ++i)
        {
            const auto sample = i % 25 == 0 ? std::string ("Gone.wav") : std::to_string (i % 20) + ".wav";
            writeTestFile (source / ("Kit" + juce::String (i % 7) + "/Sub" + juce::String (i % 3) + "/P" +
                                     juce::String (i) + ".preset"),
                           thorneOnePresetBytes (envelopeValues(), sample));
        }
    }

    TemporaryFolder temp;
    const juce::File root = temp / "Content";
    const juce::File clicks1 = thorne::content::thorne1ClicksDir (root);
    const juce::File source = temp / "source";
    juce::String log;
};

/** The file systems a destination can be on: a local one that makes unnamed files, a FUSE one that
    cannot, where every document goes through its named temporary file, and a share that cannot either
    and has no hard links nor a rename that refuses to replace, where every document is named by a
    look and a rename. */
enum class FileSystem
{
    local,
    fuse,
    caseFoldingShare
};

class FileSystemFaultTest : public FaultTest, public testing::WithParamInterface<FileSystem>
{
protected:
    void SetUp() override
    {
        if (GetParam() != FileSystem::local)
        {
#if JUCE_WINDOWS
            GTEST_SKIP() << "a Windows program cannot mount a FUSE file system";
#else
            mount = std::make_unique<ScopedMount> (GetParam() == FileSystem::fuse
                                                           ? ScopedMount::Kind::fuse
                                                           : ScopedMount::Kind::caseFoldingShare,
                                                   temp / "fuse");
            SKIP_WITHOUT_MOUNT (*mount);
#endif
        }
    }

    /** Writes a library of this many presets and converts it without a stop: the tree every stopped or
        undisturbed batch of it is held against (its status is 1: some samples are missing). */
    std::map<std::string, std::string> referenceLibrary (int presets)
    {
        writeLibrary (presets);
        const auto reference = temp / "reference";
        reference.createDirectory();
        EXPECT_EQ (runConverter (temp.get(), convertArguments (reference)).status, 1);
        return treeOf (reference);
    }

    /** A new empty folder on the file system under test. */
    juce::File destinationNamed (const juce::String& name) const
    {
        const auto folder = (GetParam() != FileSystem::local ? temp / "fuse" : temp.get()) / name;
        folder.createDirectory();
        return folder;
    }

    /** Whether documents go through the named temporary file here: on FUSE, and everywhere with the
        plain POSIX file layer, which makes no unnamed files. */
    bool usesNamedTemporaryFiles() const
    {
        const thorne::platform::ScopedHandle folder (thorne::platform::openFolder (temp.get()));
        const thorne::platform::ScopedHandle unnamed (thorne::platform::createUnnamed (folder.get()));
        return GetParam() != FileSystem::local || ! unnamed.isOpen();
    }

    /** A temporary file of the named kind: hidden, and never ending in the preset extension. */
    static bool isTemporaryLeftover (const std::string& path)
    {
        const auto name = juce::String (path).fromLastOccurrenceOf ("/", false, false);
        return name.startsWith (".") && name.contains ("_temp") && name.endsWith (".tmp");
    }

#if ! JUCE_WINDOWS
    std::unique_ptr<ScopedMount> mount;
#endif
};

#if ! JUCE_WINDOWS
/** The command line converting, sent the signal once its log shows twenty items. */
ConverterProcess::Result signalPartWay (const juce::File& workingFolder,
                                        const std::vector<std::string>& arguments, int signal,
                                        const std::function<void()>& prepare = {})
{
    ConverterProcess converter (workingFolder, arguments, prepare);
    for (int waited = 0; waited < 4000 && converter.linesWritten() < 20 && ! converter.hasEnded(); ++waited)
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    converter.signal (signal);
    return converter.wait();
}
#endif

void PrintTo (FileSystem fileSystem, std::ostream* out)
{
    *out << (fileSystem == FileSystem::fuse               ? "FUSE"
             : fileSystem == FileSystem::caseFoldingShare ? "a case-folding share"
                                                          : "local disk");
}

std::string nameOfFileSystem (const testing::TestParamInfo<FileSystem>& info)
{
    return info.param == FileSystem::fuse               ? "OnFuse"
           : info.param == FileSystem::caseFoldingShare ? "OnACaseFoldingShare"
                                                        : "OnLocalDisk";
}
} // namespace

TEST_F (FaultTest, LogsEveryPresetOfADestinationItMayNotWriteInto)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "Windows has no POSIX file modes, and Wine run as root ignores them";
#else
    writeTestFile (source / "A.preset", thorneOnePresetBytes ({}));
    writeTestFile (source / "Sub/B.preset", thorneOnePresetBytes ({}));
    const auto destination = temp / "locked";
    destination.createDirectory();
    ASSERT_EQ (chmod (temp.get().getFullPathName().toRawUTF8(), 0755), 0);
    ASSERT_EQ (chmod (destination.getFullPathName().toRawUTF8(), 0555), 0);

    thorne::BatchReport report;
    {
        ScopedUnprivilegedUser nobody;
        report = convert (destination);
    }

    for (auto path : { "A.preset", "Sub/B.preset" })
        EXPECT_TRUE (
                log.contains ("> converting " + juce::String (path) +
                              "\nERROR : Could not write file : " + (destination / path).getFullPathName() +
                              systemReasons::shownAtTheEnd (systemReasons::permissionDenied) + "\n"))
                << log;
    EXPECT_TRUE (log.endsWith ("\ndone.")) << log;
    EXPECT_EQ (report.presetsFailed, 2);
    EXPECT_EQ (report.presetsConverted, 0);
    EXPECT_TRUE (treeOf (destination).empty());
#endif
}

TEST_F (FaultTest, SaysWhyAPresetOrItsSampleCouldNotBeRead)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "Windows has no POSIX file modes, and Wine run as root ignores them";
#else
    writeTestFile (source / "Locked.preset", thorneOnePresetBytes ({}));
    writeTestFile (source / "Open.preset", thorneOnePresetBytes (envelopeValues(), "Locked.wav"));
    const auto lockedSample = clicks1 / "Factory/Locked.wav";
    writeTestFile (lockedSample, "RIFF");
    for (const auto& folder : { temp.get(), source, root, clicks1, clicks1 / "Factory" })
        ASSERT_EQ (chmod (folder.getFullPathName().toRawUTF8(), 0755), 0);
    ASSERT_EQ (chmod ((source / "Locked.preset").getFullPathName().toRawUTF8(), 0), 0);
    ASSERT_EQ (chmod (lockedSample.getFullPathName().toRawUTF8(), 0), 0);
    const auto destination = temp / "destination";
    destination.createDirectory();
    ASSERT_EQ (chmod (destination.getFullPathName().toRawUTF8(), 0777), 0);

    thorne::BatchReport report;
    {
        ScopedUnprivilegedUser nobody;
        report = convert (destination);
    }

    EXPECT_TRUE (log.contains ("> converting Locked.preset\nERROR : Could not read file : " +
                               (source / "Locked.preset").getFullPathName() +
                               systemReasons::shownAtTheEnd (systemReasons::permissionDenied) + "\n"))
            << log;
    EXPECT_TRUE (log.contains (
            "> converting Open.preset\nERROR : Could not read file : " + lockedSample.getFullPathName() +
            systemReasons::shownAtTheEnd (systemReasons::permissionDenied) + "\n"))
            << log;
    EXPECT_EQ (report.presetsFailed, 1);
    EXPECT_EQ (report.presetsConverted, 1);
    EXPECT_EQ (report.samplesMissing, 1);
#endif
}

TEST_F (FaultTest, LeavesWhatStandsWhereATargetShouldGo)
{
    const auto preset = source / "A.preset";
    writeTestFile (preset, thorneOnePresetBytes ({}));
    const auto destination = temp / "destination";

    // A folder where the target file goes, a file where the target's folder goes, and a file of the
    // user's at the target.
    writeTestFile (destination / "A.preset/keep.txt", "folder content");
    writeTestFile (destination / "Sub", "file content");
    writeTestFile (destination / "Mine.preset", "the user's own");
    const auto before = treeOf (destination);

    const std::pair<juce::File, thorne::platform::SystemError> targets[] = {
        { destination / "A.preset", systemReasons::alreadyExists },
        { destination / "Sub/A.preset", systemReasons::notAFolder },
        { destination / "Mine.preset", systemReasons::alreadyExists },
    };

    for (const auto& [target, reason] : targets)
    {
        EXPECT_EQ (convertOne (preset, target).outcome, thorne::PresetOutcome::writeFailed);
        EXPECT_EQ (log, "ERROR : Could not write file : " + target.getFullPathName() +
                                systemReasons::shownAtTheEnd (reason) + "\n");
    }

    EXPECT_EQ (treeOf (destination), before); // nothing replaced, no temporary file left
}

TEST_F (FaultTest, RefusesADestinationItCannotListAndLeavesTheFilesInIt)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "Windows has no POSIX file modes, and Wine run as root ignores them";
#else
    writeTestFile (source / "Mine.preset", thorneOnePresetBytes ({}));
    const auto destination = temp / "unlistable";
    writeTestFile (destination / "Mine.preset", "the user's own");
    ASSERT_EQ (chmod (temp.get().getFullPathName().toRawUTF8(), 0755), 0);
    ASSERT_EQ (chmod (destination.getFullPathName().toRawUTF8(), 0333), 0);

    thorne::BatchReport report;
    {
        ScopedUnprivilegedUser nobody;
        report = convert (destination);
    }
    ASSERT_EQ (chmod (destination.getFullPathName().toRawUTF8(), 0755), 0);

    EXPECT_EQ (report.outcome, thorne::BatchOutcome::destinationUnreadable);
    EXPECT_EQ (report.whyUnreadable.reason().code, systemReasons::permissionDenied.code);
    EXPECT_EQ (log, "");
    EXPECT_EQ (contentOf (destination / "Mine.preset"), "the user's own");
#endif
}

TEST_F (FaultTest, LogsAFolderItCannotReadWhereItMeetsItAndGoesOn)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "Windows has no POSIX file modes, and Wine run as root ignores them";
#else
    writeTestFile (source / "A/1.preset", thorneOnePresetBytes ({}));
    writeTestFile (source / "Locked/2.preset", thorneOnePresetBytes ({}));
    writeTestFile (source / "Z/3.preset", thorneOnePresetBytes ({}));
    const auto locked = source / "Locked";
    const auto destination = temp / "destination";
    destination.createDirectory();
    for (const auto& folder : { temp.get(), source, destination })
        ASSERT_EQ (chmod (folder.getFullPathName().toRawUTF8(), 0777), 0);
    ASSERT_EQ (chmod (locked.getFullPathName().toRawUTF8(), 0), 0);

    thorne::BatchReport report;
    {
        ScopedUnprivilegedUser nobody;
        report = convert (destination);
    }
    ASSERT_EQ (chmod (locked.getFullPathName().toRawUTF8(), 0755), 0);

    EXPECT_EQ (log.upToFirstOccurrenceOf ("done.", true, false).length(), log.length());
    EXPECT_TRUE (log.contains ("ERROR : Could not read folder : " + locked.getFullPathName() +
                               systemReasons::shownAtTheEnd (systemReasons::permissionDenied) + "\n"))
            << log;
    EXPECT_EQ (report.presetsFailed, 0);
    EXPECT_EQ (report.foldersUnreadable, 1);
    EXPECT_EQ (report.presetsConverted, 2);
    EXPECT_EQ (report.errorsLogged(), 1);
    EXPECT_EQ (
            thorne::summaryOf (report, thorne::BatchMode::convert),
            "2 presets converted, 0 failed, 0 samples substituted, 0 samples missing, 1 folder unreadable");
    EXPECT_TRUE ((destination / "A/1.preset").existsAsFile());
    EXPECT_TRUE ((destination / "Z/3.preset").existsAsFile());

    // The source itself: a folder, never counted as a preset, by the batch or by the count of presets.
    const auto other = temp / "other";
    other.createDirectory();
    ASSERT_EQ (chmod (other.getFullPathName().toRawUTF8(), 0777), 0);
    ASSERT_EQ (chmod (source.getFullPathName().toRawUTF8(), 0), 0);
    int counted = -1;
    {
        ScopedUnprivilegedUser nobody;
        report = convert (other);
        counted = thorne::countPresets (source, other, [] { return false; });
    }
    ASSERT_EQ (chmod (source.getFullPathName().toRawUTF8(), 0755), 0);

    EXPECT_TRUE (log.startsWith ("ERROR : Could not read folder : " + source.getFullPathName())) << log;
    EXPECT_EQ (report.presetsDone(), 0);
    EXPECT_EQ (report.foldersUnreadable, 1);
    EXPECT_EQ (report.errorsLogged(), 1);
    EXPECT_EQ (counted, 0);
#endif
}

TEST_F (FaultTest, ARealFullDiskFailsOnlyTheDocumentsThatDoNotFit)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "a Windows program cannot mount a small tmpfs";
#else
    // A tmpfs of 600 KB, which two large documents overfill: a document that finds it full is reported,
    // one that fits is whole.
    std::mt19937 random (5);
    for (const auto& [name, size] : { std::pair ("Small.wav", 2000), std::pair ("Large.wav", 250000) })
    {
        std::string sample ((size_t) size, '\0');
        for (auto& byte : sample)
            byte = (char) random();
        writeTestFile (clicks1 / ("Factory/" + juce::String (name)), sample);
    }
    for (int i = 0; i < 8; ++i)
        writeTestFile (source / ("P" + juce::String (i) + ".preset"),
                       thorneOnePresetBytes (envelopeValues(), i % 2 == 0 ? "Large.wav" : "Small.wav"));

    const auto reference = temp / "reference";
    reference.createDirectory();
    EXPECT_EQ (convert (reference).outcome, thorne::BatchOutcome::ran);
    const auto expected = treeOf (reference);

    const ScopedMount disk (ScopedMount::Kind::small, temp / "small disk", "600k");
    SKIP_WITHOUT_MOUNT (disk);
    const auto destination = temp / "small disk";
    const auto report = convert (destination);

    // Every document is either there whole or reported, and nothing else is there.
    const auto written = treeOf (destination);
    for (const auto& [path, content] : expected)
    {
        const auto found = written.find (path);
        if (found != written.end())
            EXPECT_TRUE (found->second == content) << path;
        else
            EXPECT_TRUE (log.contains ("ERROR : Could not write file : " +
                                       (destination / juce::String (path)).getFullPathName() +
                                       systemReasons::shownAtTheEnd (systemReasons::noSpace) + "\n"))
                    << path << "\n"
                    << log;
    }
    for (const auto& [path, content] : written)
        EXPECT_EQ (expected.count (path), 1u) << "left behind: " << path;

    // How many fit depends on the threads' timing: on a busy machine a small document may meet the disk
    // filled by large ones in flight, and every one fail. No two large ones fit together.
    EXPECT_GT (report.presetsFailed, 0);
    EXPECT_EQ (report.presetsWithoutRoom, report.presetsFailed);
    EXPECT_EQ (report.presetsConverted + report.presetsFailed, 8);
    EXPECT_TRUE (log.endsWith ("done.")) << log;
    RecordProperty ("documentsThatDidNotFit", report.presetsFailed);
#endif
}

TEST_F (FaultTest, ADryRunOntoADiskTooSmallSaysSoAndWritesNothing)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "a Windows program cannot mount a small tmpfs";
#else
    // Four documents of about 340 KB on a tmpfs of 600 KB: they do not fit, where a batch would fail
    // some of them for a full disk.
    std::mt19937 random (5);
    std::string sample (250000, '\0');
    for (auto& byte : sample)
        byte = (char) random();
    writeTestFile (clicks1 / "Factory/Large.wav", sample);
    for (int i = 0; i < 4; ++i)
        writeTestFile (source / ("Kit/P" + juce::String (i) + ".preset"),
                       thorneOnePresetBytes (envelopeValues(), "Large.wav"));

    const auto reference = temp / "reference";
    const auto batch = runConverter (temp.get(), convertArguments (reference));
    ASSERT_EQ (batch.status, 0) << batch.err;

    const ScopedMount disk (ScopedMount::Kind::small, temp / "small disk", "600k");
    SKIP_WITHOUT_MOUNT (disk);

    // The disk itself, empty, and a destination still to be made on it, whose room is asked of the disk.
    for (const auto& destination : { temp / "small disk", temp / "small disk/new" })
    {
        auto arguments = convertArguments (destination);
        arguments.insert (arguments.begin(), "--dry-run");
        const auto run = runConverter (temp.get(), arguments);

        EXPECT_EQ (run.status, 1) << run.err;
        EXPECT_EQ (run.out, batch.out);
        EXPECT_TRUE (juce::String (run.err).startsWith (
                "Dry run, nothing written; the batch would end with \"4 presets "
                "converted, "))
                << run.err;
        EXPECT_TRUE (juce::String (run.err).endsWith (" free: too little for them\n")) << run.err;
        EXPECT_TRUE (treeOf (temp / "small disk").empty());
    }
#endif
}

TEST_F (FaultTest, AFullDestinationIsSaidOnceInTheSummaryAndContinuingFinishesTheBatchOnceThereIsRoom)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "a Windows program cannot mount a small tmpfs";
#else
    // Documents of about 30 KB each, on a 600 KB disk that another file fills but for room for two.
    writeTestFile (clicks1 / "Factory/Kick.wav", std::string (20000, 'k'));
    for (int i = 0; i < 6; ++i)
        writeTestFile (source / ("Kit/P" + juce::String (i) + ".preset"),
                       thorneOnePresetBytes (envelopeValues(), "Kick.wav"));
    const auto reference = temp / "reference";
    reference.createDirectory();
    ASSERT_EQ (runConverter (temp.get(), convertArguments (reference)).status, 0);

    const ScopedMount disk (ScopedMount::Kind::small, temp / "small disk", "600k");
    SKIP_WITHOUT_MOUNT (disk);
    const auto filler = temp / "small disk/filler", destination = temp / "small disk/out";
    writeTestFile (filler, std::string (530 << 10, 'f'));

    const auto full = runConverter (temp.get(), convertArguments (destination));
    EXPECT_EQ (full.status, 1);

    // Each document that did not fit has its own line, as before; the summary alone says what to do.
    const auto missing = (int) (treeOf (reference).size() - treeOf (destination).size());
    ASSERT_GT (missing, 0) << full.out;
    int lines = 0;
    for (size_t at = 0;
         (at = full.out.find (systemReasons::shownAtTheEnd (systemReasons::noSpace).toStdString() + "\n",
                              at)) != std::string::npos;
         ++at)
        ++lines;
    EXPECT_EQ (lines, missing) << full.out;
    const juce::String said (full.err);
    EXPECT_TRUE (said.startsWith (juce::String (6 - missing) + " preset")) << said;
    EXPECT_TRUE (said.endsWith (juce::String (missing) + " failed, 0 samples substituted, 0 samples missing. "
                                                         "The destination is full: once there is room, the "
                                                         "same command with --continue finishes the batch\n"))
            << said;

    // Once there is room, --continue writes what is missing, and the destination is one whole batch's.
    ASSERT_TRUE (filler.deleteFile());
    auto continuing = convertArguments (destination);
    continuing.insert (continuing.begin(), "--continue");
    const auto finished = runConverter (temp.get(), continuing);
    EXPECT_EQ (finished.status, 0) << finished.out << finished.err;
    EXPECT_EQ (treeOf (destination), treeOf (reference));
    EXPECT_TRUE (juce::String (finished.err).endsWith (juce::String (6 - missing) + " already converted\n"))
            << finished.err;
#endif
}

TEST_F (FaultTest, ConvertsATreeDeeperThanTheOpenFileAndPathLimits)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "Windows has no setrlimit to lower the open-file limit, nor *at calls to build the tree";
#else
    // 2,100 levels: deeper than 1,024 open files, and past the 4,096 bytes of a path, made and read
    // through descriptors since no path call reaches that far.
    constexpr int levels = 2100;
    const std::set<int> presetLevels { 1, 1000, levels };
    const auto bytes = thorneOnePresetBytes ({});
    auto folder = ::open (temp.get().getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ (mkdirat (folder, "source", 0755), 0);
    std::string relative;

    for (int level = 0; level <= levels; ++level)
    {
        const auto next = ::openat (folder, level == 0 ? "source" : "d", O_RDONLY | O_DIRECTORY);
        ::close (folder);
        folder = next;
        ASSERT_GE (folder, 0) << level;
        if (level > 0)
            relative += "d/";

        if (presetLevels.count (level) > 0)
        {
            const auto file = ::openat (folder, "P.preset", O_WRONLY | O_CREAT, 0644);
            ASSERT_EQ (::write (file, bytes.data(), bytes.size()), (ssize_t) bytes.size());
            ::close (file);
        }

        if (level < levels)
        {
            ASSERT_EQ (mkdirat (folder, "d", 0755), 0);
        }
    }
    ::close (folder);

    clicks1.createDirectory();
    const auto destination = temp / "destination";
    destination.createDirectory();
    const auto run = runConverter (temp.get(), convertArguments (destination),
                                   []
                                   {
                                       const rlimit limit { 1024, 1024 };
                                       setrlimit (RLIMIT_NOFILE, &limit);
                                   });

    EXPECT_EQ (run.status, 0) << run.err;
    EXPECT_EQ (run.err, "3 presets converted, 0 failed, 0 samples substituted, 0 samples missing\n");
    EXPECT_NE (run.out.find ("> converting " + relative + "P.preset\n"), std::string::npos);
    EXPECT_GT ((source.getFullPathName() + "/" + relative).length(), 4096);
    TemporaryFolder::removeWithRm (source);
    TemporaryFolder::removeWithRm (destination);
#endif
}

TEST_F (FaultTest, AFolderArgumentItCannotUseIsRefusedWithTheSystemsReason)
{
#if JUCE_WINDOWS
    GTEST_SKIP()
            << "Wine shows a Unix link as a plain folder, and Windows has no modes nor POSIX's path limit";
#else
    // A file, a link to nothing, a read-only folder and a folder past the 4,096 bytes a path may have
    // (made a step at a time, as no path call reaches it).
    writeTestFile (source / "A.preset", thorneOnePresetBytes ({}));
    clicks1.createDirectory();
    writeTestFile (temp / "afile", "not a folder");
    ASSERT_EQ (symlink ("nowhere", (temp / "dangling").getFullPathName().toRawUTF8()), 0);
    ASSERT_TRUE ((temp / "read-only").createDirectory());
    ASSERT_EQ (chmod ((temp / "read-only").getFullPathName().toRawUTF8(), 0555), 0);
    ASSERT_EQ (chmod (temp.get().getFullPathName().toRawUTF8(), 0755), 0);

    auto deep = temp.get().getFullPathName().toStdString();
    const std::string step (200, 'd');
    auto folder = ::open (deep.c_str(), O_RDONLY | O_DIRECTORY);
    while (deep.size() <= 4096)
    {
        ASSERT_EQ (mkdirat (folder, step.c_str(), 0755), 0);
        const auto next = ::openat (folder, step.c_str(), O_RDONLY | O_DIRECTORY);
        ::close (folder);
        folder = next;
        deep += "/" + step;
    }
    ::close (folder);

    const auto at = [this] (const char* path) { return (temp / path).getFullPathName().toStdString(); };
    const auto sourcePath = source.getFullPathName().toStdString();
    const struct
    {
        const char* what;
        std::string from, to, says;
    } cases[] = {
        { "a destination below a file", sourcePath, at ("afile/new"),
          "DESTINATION: cannot be reached (Not a directory): " + at ("afile/new") },
        { "a source below a file", at ("afile/presets"), at ("new"),
          "SOURCE: cannot be reached (Not a directory): " + at ("afile/presets") },
        { "a destination that is a link to nothing", sourcePath, at ("dangling"),
          "DESTINATION: a link to nothing: " + at ("dangling") },
        { "a source that is a link to nothing", at ("dangling"), at ("new"),
          "SOURCE: a link to nothing: " + at ("dangling") },
        { "an existing destination past the path limit", sourcePath, deep,
          "DESTINATION: cannot be reached (File name too long): " + deep },
        { "a new destination past the path limit", sourcePath, deep + "/new",
          "DESTINATION: cannot be reached (File name too long): " + deep + "/new" },
        { "an existing source past the path limit", deep, at ("new"),
          "SOURCE: cannot be reached (File name too long): " + deep },
        { "a new folder in a read-only folder", sourcePath, at ("read-only/new"),
          "DESTINATION: The destination folder could not be made (Permission denied): " +
                  at ("read-only/new") },
        { "a new folder in a folder that does not exist", sourcePath, at ("nothing/new"),
          "DESTINATION: The folder to make the destination in does not exist: " + at ("nothing") },
        { "a source that does not exist", at ("nothing"), at ("new"),
          "SOURCE: no such folder: " + at ("nothing") },
    };

    for (const auto& c : cases)
    {
        // As a user of its own, whom the read-only folder refuses as it does not refuse root.
        const auto run = runConverter (temp.get(), convertArguments (juce::File (c.from), juce::File (c.to)),
                                       []
                                       {
                                           if (geteuid() == 0 && (setgid (65534) != 0 || setuid (65534) != 0))
                                               _exit (127);
                                       });

        EXPECT_EQ (run.status, 2) << c.what;
        EXPECT_EQ (run.err, "thorne-preset-convert: " + c.says + "\n") << c.what;
        EXPECT_EQ (run.out, "") << c.what;
        EXPECT_FALSE ((temp / "new").exists()) << c.what;
    }

    TemporaryFolder::removeWithRm (temp / step.c_str());
#endif
}

#if ! THORNE_ADDRESS_SANITIZER
TEST_F (FaultTest, ASampleBehindAPathLongerThanThePathLimitIsEmbeddedFromItsOwnPlace)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "Windows has no *at calls to build the tree, nor setrlimit to limit the address space";
#else
    // 2,150 folders below "Factory": the samples' paths pass 4,300 bytes, which no path call of the
    // system reaches (JUCE's stat among them), so the folders are made, and the samples written,
    // through descriptors. Decoys of the same names stand elsewhere in the clicks folder, where a
    // lookup by path that failed would find them. The large sample is 1 GB under an address-space
    // limit of 1 GB: it can only be streamed. (Not under AddressSanitizer, which reserves more.)
    const auto small = randomSampleBytes (5000, 7);
    writeTestFile (clicks1 / "E/Small.wav", "decoy");
    writeTestFile (clicks1 / "E/Big.wav", "decoy");
    std::string steps;
    auto folder = ::open (clicks1.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ (mkdirat (folder, "Factory", 0755), 0);

    for (int level = 0; level <= 2150; ++level)
    {
        const auto next = ::openat (folder, level == 0 ? "Factory" : "d", O_RDONLY | O_DIRECTORY);
        ::close (folder);
        folder = next;
        ASSERT_GE (folder, 0) << level;
        steps += level == 0 ? "" : "d/";
        if (level < 2150)
        {
            ASSERT_EQ (mkdirat (folder, "d", 0755), 0);
        }
    }

    const auto smallFile = ::openat (folder, "Small.wav", O_WRONLY | O_CREAT, 0644);
    ASSERT_EQ (::write (smallFile, small.data(), small.size()), (ssize_t) small.size());
    ::close (smallFile);
    const auto bigFile = ::openat (folder, "Big.wav", O_WRONLY | O_CREAT, 0644);
    ASSERT_EQ (::ftruncate (bigFile, 1LL << 30), 0);
    ::close (bigFile);
    ::close (folder);
    ASSERT_GT ((clicks1 / "Factory").getFullPathName().length() + (int) steps.size(), 4300);

    writeTestFile (source / "A.preset", thorneOnePresetBytes ({}, steps + "Small.wav"));
    writeTestFile (source / "B.preset", thorneOnePresetBytes ({}, steps + "Big.wav"));
    const auto destination = temp / "destination";
    destination.createDirectory();

    const auto run = runConverter (temp.get(), convertArguments (destination), limitAddressSpaceToAGigabyte);

    EXPECT_EQ (run.status, 0) << run.out << run.err;
    EXPECT_FALSE (juce::String (run.out).contains ("Warning") || juce::String (run.out).contains ("ERROR"))
            << run.out;
    EXPECT_TRUE (juce::String (run.out).endsWith ("done.\n")) << run.out;
    EXPECT_EQ (run.err, "2 presets converted, 0 failed, 0 samples substituted, 0 samples missing\n");

    const auto a = (destination / "A.preset").loadFileAsString().toStdString();
    EXPECT_NE (a.find ("data=\"" + embedded (small) + "\""), std::string::npos);

    juce::FileInputStream b (destination / "B.preset");
    ASSERT_TRUE (b.openedOk());
    EXPECT_EQ (b.getTotalLength() > (4LL << 30) / 3, true);
    std::string head (1 << 16, '\0');
    head.resize ((size_t) std::max (0, b.read (head.data(), (int) head.size())));
    EXPECT_NE (head.find ("data=\"1073741824...."), std::string::npos);

    TemporaryFolder::removeWithRm (clicks1);
#endif
}
#endif

TEST_F (FaultTest, AFolderNamedLikeAPresetThatCannotBeMadeIsAFailureWithItsReason)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "a Windows program cannot mount a small tmpfs";
#else
    // A destination with room for few more entries: of twenty folders named like presets, most cannot
    // be made, and each of those is an ERROR line with the system's reason.
    for (int i = 0; i < 20; ++i)
        (source / ("Kit" + juce::String (i).paddedLeft ('0', 2) + ".preset")).createDirectory();

    // The tmpfs's size and the count of its inodes, the folder itself one of them.
    const ScopedMount disk (ScopedMount::Kind::small, temp / "small disk", "1m,nr_inodes=8");
    SKIP_WITHOUT_MOUNT (disk);
    const auto destination = temp / "small disk";
    const auto report = convert (destination);

    int refused = 0;
    for (int i = 0; i < 20; ++i)
    {
        const auto name = "Kit" + juce::String (i).paddedLeft ('0', 2) + ".preset";
        const auto line = "ERROR : Could not write file : " + (destination / name).getFullPathName() +
                          systemReasons::shownAtTheEnd (systemReasons::noSpace) + "\n";
        EXPECT_NE ((destination / name).isDirectory(), log.contains (line)) << name << "\n" << log;
        refused += log.contains (line) ? 1 : 0;
    }

    EXPECT_GT (refused, 0);
    EXPECT_EQ (report.presetsFailed, refused);
    EXPECT_GT (report.errorsLogged(), 0);
#endif
}

TEST_F (FaultTest, ReadsNoMoreOfAHugeFileThanAPresetCanHold)
{
    // A sparse 100 GB file among presets: not a preset, decided on its first four bytes.
    writeTestFile (source / "A.preset", thorneOnePresetBytes ({}));
    writeTestFile (source / "big.preset", "");
    writeTestFile (source / "Z.preset", thorneOnePresetBytes ({}));
    setSparseLength (source / "big.preset", 100LL << 30);
    const auto destination = temp / "destination";
    destination.createDirectory();

    const auto report = convert (destination);

    EXPECT_EQ (report.presetsConverted, 2);
    EXPECT_TRUE (log.contains (
            "ERROR : Not a valid Thorne 1 preset : " + (source / "big.preset").getFullPathName() + "\n"))
            << log;
    EXPECT_TRUE (log.endsWith ("done."));
}

TEST_F (FaultTest, APresetDeclaringMillionsOfValuesTakesTheMemoryOfAnyPreset)
{
    // A sparse file of a gigabyte (no disk space) that declares 250,000,000 values, all zero, and an
    // empty name where its layout puts the name's length: it converts into the document of a preset of
    // 784 zeros, under an address-space limit of 1 GB that reading every value would pass. (No limit
    // under AddressSanitizer, which reserves more for itself, nor on Windows, which has no setrlimit.)
    constexpr int64_t count = 250000000;
    auto header = thorneOnePresetBytes ({}).substr (0, 24);
    for (int i = 0; i < 4; ++i)
        header[20 + (size_t) i] = (char) ((count >> (8 * i)) & 0xff);
    writeTestFile (source / "Huge.preset", header);
    clicks1.createDirectory();
    setSparseLength (source / "Huge.preset", 24 + 4 * count + 20);
    const auto destination = temp / "destination";
    destination.createDirectory();

#if JUCE_WINDOWS || THORNE_ADDRESS_SANITIZER
    const auto run = runConverter (temp.get(), convertArguments (destination));
#else
    const auto run = runConverter (temp.get(), convertArguments (destination), limitAddressSpaceToAGigabyte);
#endif

    EXPECT_EQ (run.status, 0) << run.out << run.err;
    EXPECT_EQ ((destination / "Huge.preset").loadFileAsString().toStdString(),
               thorneTwoText (*translateValues (std::vector<float> (784))));
}

#if ! THORNE_ADDRESS_SANITIZER
TEST_F (FaultTest, ASampleLargerThanTheMemoryAllowedIsStreamedIntoItsDocument)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "Windows has no setrlimit to limit the address space";
#else
    // A sample of 1.5 GB under an address-space limit of 1 GB: its embedded text could not be held
    // whole, and is written into the document as it is read.
    // (Not under AddressSanitizer, which reserves far more address space than that for itself.)
    writeTestFile (clicks1 / "Factory/Huge.wav", "");
    ASSERT_EQ (truncate ((clicks1 / "Factory/Huge.wav").getFullPathName().toRawUTF8(), 3LL << 29), 0);
    writeTestFile (clicks1 / "Factory/Small.wav", "small");
    writeTestFile (source / "A.preset", thorneOnePresetBytes ({}, "Huge.wav"));
    writeTestFile (source / "B.preset", thorneOnePresetBytes ({}, "Small.wav"));
    const auto destination = temp / "destination";
    destination.createDirectory();

    const auto run = runConverter (temp.get(), convertArguments (destination), limitAddressSpaceToAGigabyte);

    EXPECT_EQ (run.status, 0) << run.out << run.err;
    EXPECT_EQ (run.err, "2 presets converted, 0 failed, 0 samples substituted, 0 samples missing\n");
    EXPECT_TRUE (juce::String (run.out).endsWith ("done.\n"));

    // The text of 1.5 GB of zero bytes: its count, ".", then 2^31 characters "." (zero bits), and the
    // element's end.
    juce::FileInputStream document (destination / "A.preset");
    ASSERT_TRUE (document.openedOk());
    const auto readAt = [&document] (int64_t offset, size_t length)
    {
        std::string bytes (length, '\0');
        document.setPosition (offset);
        bytes.resize ((size_t) std::max (0, document.read (bytes.data(), (int) length)));
        return bytes;
    };
    const auto head = readAt (0, 1 << 16);
    const auto data = (int64_t) head.find ("data=\"1610612736.") + 17;
    ASSERT_GT (data, 17) << head;
    EXPECT_EQ (readAt (data, 64), std::string (64, '.'));
    EXPECT_EQ (readAt (data + (1LL << 31) - 4, 7), "....\"/>");
#endif
}
#endif

TEST_F (FaultTest, AFullDiskFailsOnlyTheDocumentsThatDoNotFit)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "Windows has no setrlimit to limit a file's size";
#else
    writeTestFile (clicks1 / "Factory/Small.wav", "small");
    writeTestFile (clicks1 / "Factory/Large.wav", std::string (300000, 'x'));
    writeTestFile (source / "A.preset", thorneOnePresetBytes (envelopeValues(), "Small.wav"));
    writeTestFile (source / "Big.preset", thorneOnePresetBytes (envelopeValues(), "Large.wav"));
    writeTestFile (source / "Z/C.preset", thorneOnePresetBytes (envelopeValues(), "Small.wav"));

    const auto reference = temp / "reference", destination = temp / "destination";
    reference.createDirectory();
    destination.createDirectory();
    ASSERT_EQ (runConverter (temp.get(), convertArguments (reference)).status, 0);

    // Files may grow to 64 KiB, and a write beyond that fails instead of ending the process.
    const auto run = runConverter (temp.get(), convertArguments (destination),
                                   []
                                   {
                                       const rlimit limit { 1 << 16, 1 << 16 };
                                       signal (SIGXFSZ, SIG_IGN);
                                       setrlimit (RLIMIT_FSIZE, &limit);
                                   });

    EXPECT_EQ (run.status, 1);
    EXPECT_NE (run.out.find ("> converting Big.preset\nERROR : Could not write file : " +
                             (destination / "Big.preset").getFullPathName().toStdString() +
                             systemReasons::shownAtTheEnd (systemReasons::fileTooLarge).toStdString() + "\n"),
               std::string::npos)
            << run.out;
    EXPECT_TRUE (juce::String (run.out).endsWith ("done.\n"));
    EXPECT_EQ (juce::String (run.err).indexOf ("full"), -1) << run.err; // a file too large, not a full disk

    auto expected = treeOf (reference);
    expected.erase ("Big.preset");
    EXPECT_EQ (treeOf (destination), expected);
#endif
}

TEST_P (FileSystemFaultTest, AKillAtAnyMomentLeavesOnlyCompleteDocuments)
{
    writeLibrary (140);
    const auto sourceBefore = treeOf (source);
    const auto reference = temp / "reference";
    reference.createDirectory();
    ASSERT_EQ (runConverter (temp.get(), convertArguments (reference)).status, 1); // "Gone.wav" is missing
    const auto expected = treeOf (reference);

    // A whole batch onto the file system under test writes the same bytes, and is the one timed.
    const auto whole = destinationNamed ("whole");
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ (runConverter (temp.get(), convertArguments (whole)).status, 1);
    auto batchTime = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE (treeOf (whole) == expected);

    std::mt19937 random (11);
    constexpr int kills = 40;
    int killedPartWay = 0, leftovers = 0;
    const auto namedTemporaryFiles = usesNamedTemporaryFiles();

    for (int k = 0; k < kills; ++k)
    {
        const auto destination = destinationNamed ("killed" + juce::String (k));
        {
            ConverterProcess converter (temp.get(), convertArguments (destination));
            const auto moment = std::chrono::duration_cast<std::chrono::steady_clock::duration> (
                    batchTime * std::uniform_real_distribution<> (0.0, 1.0) (random));
            std::this_thread::sleep_for (moment);

            // A batch that ended before its kill ran faster than the timed one (which a busy machine
            // can slow down): the later kills are drawn from this shorter time.
            if (converter.hasEnded())
                batchTime = std::min (batchTime, moment);

            converter.kill();
        }

        const auto written = treeOf (destination);
        int presetsWritten = 0;
        for (const auto& [path, content] : written)
        {
            // Where there are no unnamed files, a kill mid-write can leave the temporary file: hidden,
            // and named so that nothing takes it for a preset.
            if (namedTemporaryFiles && isTemporaryLeftover (path))
            {
                EXPECT_FALSE (thorne::PresetWalk::isPresetName (path.c_str())) << path;
                ++leftovers;
                continue;
            }

            const auto found = expected.find (path);
            ASSERT_NE (found, expected.end()) << "left behind after kill " << k << ": " << path;
            // Compared whole but reported short: a document runs to hundreds of kilobytes.
            ASSERT_TRUE (content == found->second)
                    << "differs after kill " << k << ": " << path << ", " << content.size() << " bytes, not "
                    << found->second.size();
            ++presetsWritten;
        }

        killedPartWay += presetsWritten < (int) expected.size() ? 1 : 0;
        destination.deleteRecursively();
    }

    EXPECT_EQ (treeOf (source), sourceBefore);
    // Many kills must land while the batch is writing, even when the machine is busier than it was for
    // the batch that was timed.
    EXPECT_GT (killedPartWay, kills / 4);
    RecordProperty ("killedPartWay", killedPartWay);
    RecordProperty ("temporaryFilesLeft", leftovers);
}

TEST_P (FileSystemFaultTest, AStopSignalFinishesTheDocumentInHandAndSaysHowFarItGot)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "Windows cannot send SIGINT or SIGTERM to another process";
#else
    const auto expected = referenceLibrary (140);

    for (const auto signal : { SIGINT, SIGTERM })
    {
        const auto destination = destinationNamed ("signal" + juce::String (signal));
        const auto run = signalPartWay (temp.get(), convertArguments (destination), signal);

        EXPECT_EQ (run.status, 128 + signal) << run.err;
        EXPECT_FALSE (juce::String (run.out).contains ("done.")) << run.out;

        // Every document there is complete and nothing else is: no temporary file on any system.
        const auto written = treeOf (destination);
        int presets = 0;
        for (const auto& [path, content] : written)
        {
            const auto found = expected.find (path);
            ASSERT_NE (found, expected.end()) << "left behind after signal " << signal << ": " << path;
            ASSERT_TRUE (content == found->second) << path;
            presets += content == "<folder>" ? 0 : 1;
        }

        // The summary counts what was converted before the stop.
        const auto summary = juce::StringArray::fromLines (juce::String (run.err).trimEnd());
        ASSERT_EQ (summary.size(), 1) << run.err;
        const auto converted =
                summary[0].upToFirstOccurrenceOf (" presets converted", false, false).getIntValue();
        EXPECT_GT (converted, 0) << run.err;
        EXPECT_LT (converted, 140) << run.err;
        EXPECT_EQ (converted, presets) << run.err;
    }
#endif
}
TEST_P (FileSystemFaultTest, ABatchStoppedOrKilledPartWayIsContinuedIntoWhatOneWholeBatchWrites)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "Windows cannot send SIGINT or SIGTERM to another process";
#else
    const auto expected = referenceLibrary (140);

    // A kill stands for a power cut: where there are no unnamed files it can leave a hidden temporary
    // file, which counts for nothing and stays.
    for (const auto signal : { SIGTERM, SIGKILL })
    {
        const auto destination = destinationNamed ("continued" + juce::String (signal));
        const auto stopped = signalPartWay (temp.get(), convertArguments (destination), signal);
        ASSERT_EQ (stopped.status, signal == SIGKILL ? -1 : 128 + signal) << stopped.err;

        // Each document there by its file's identity and time, which one written again would not keep.
        const auto identityOf = [&destination] (const std::string& path)
        {
            struct stat info
            {
            };
            EXPECT_EQ (stat ((destination / path).getFullPathName().toRawUTF8(), &info), 0) << path;
            return std::tuple (info.st_ino, info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
        };
        std::map<std::string, decltype (identityOf ({}))> there;
        for (const auto& [path, content] : treeOf (destination))
            if (content != "<folder>" && ! isTemporaryLeftover (path))
                there[path] = identityOf (path);
        ASSERT_GT (there.size(), 0u) << signal;
        ASSERT_LT (there.size(), 140u) << signal;

        // Refused as a stopped batch, not as one held: the system let go of the killed batch's hold.
        auto arguments = convertArguments (destination);
        const auto refused = runConverter (temp.get(), arguments);
        EXPECT_EQ (refused.status, 2) << signal;
        EXPECT_TRUE (juce::String (refused.err).contains ("holds a stopped batch")) << refused.err;
        arguments.insert (arguments.begin(), "--continue");
        const auto continued = runConverter (temp.get(), arguments);
        const auto continuedLog = juce::String (continued.out);

        // Its status follows its own log: a preset it converted may name the missing "Gone.wav".
        EXPECT_EQ (continued.status, continuedLog.contains ("ERROR : ") ? 1 : 0) << continued.err;
        EXPECT_TRUE (continuedLog.endsWith ("done.\n")) << signal;
        EXPECT_TRUE (juce::String (continued.err)
                             .endsWith (", " + juce::String ((int) there.size()) + " already converted\n"))
                << continued.err;

        auto written = treeOf (destination);
        for (auto entry = written.begin(); entry != written.end();)
            entry = isTemporaryLeftover (entry->first) ? written.erase (entry) : std::next (entry);
        EXPECT_TRUE (written == expected) << signal;

        for (const auto& [path, identity] : there)
        {
            EXPECT_EQ (identityOf (path), identity) << path;
            EXPECT_TRUE (continuedLog.contains ("> already converted " + path + "\n")) << path;
            EXPECT_FALSE (continuedLog.contains ("> converting " + path + "\n")) << path;
        }
    }
#endif
}

namespace
{
/** A command line refused since another batch holds its destination: before its first line. */
void expectRefusedAsHeld (const ConverterProcess::Result& run)
{
    EXPECT_EQ (run.status, 2) << run.err;
    EXPECT_EQ (run.out, "");
    EXPECT_EQ (run.err, "thorne-preset-convert: Another batch is converting into the destination folder. "
                        "Wait for it to end, or choose another folder.\n");
}
} // namespace

TEST_F (FaultTest, ABatchIntoADestinationAnotherProcessHoldsIsRefusedUntilItLetsGo)
{
    // Held by this process, for the command line's process: the hold is the system's, not the program's.
    writeTestFile (source / "A.preset", thorneOnePresetBytes (envelopeValues()));
    clicks1.createDirectory();
    const auto destination = temp / "held";
    destination.createDirectory();
    {
        thorne::DestinationTree holder (destination);
        ASSERT_TRUE (holder.holdForBatch());
        expectRefusedAsHeld (runConverter (temp.get(), convertArguments (destination)));
    }

    EXPECT_TRUE (treeOf (destination).empty());
    EXPECT_EQ (runConverter (temp.get(), convertArguments (destination)).status, 0);
    EXPECT_EQ (treeOf (destination).size(), 1u);
}

TEST_F (FaultTest, OfTwoBatchesIntoOneDestinationOnASlowShareOneRunsAndTheOtherIsRefusedAtOnce)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "a Windows program cannot mount a FUSE file system";
#else
    // Started 0.3 s apart onto a share that takes 0.1 s to say a name is missing, which draws each
    // batch out over seconds: whichever holds the destination first writes it whole, and the other is
    // refused before it converts anything, saying why, rather than both failing on each other's files.
    writeLibrary (12);
    const auto reference = temp / "reference";
    reference.createDirectory();
    ASSERT_EQ (runConverter (temp.get(), convertArguments (reference)).status, 1); // "Gone.wav" is missing

    const ScopedMount share (ScopedMount::Kind::caseFoldingShare, temp / "share", "0.1");
    SKIP_WITHOUT_MOUNT (share);
    const auto destination = temp / "share/both";
    ASSERT_TRUE (destination.createDirectory());

    ConverterProcess first (temp.get(), convertArguments (destination));
    std::this_thread::sleep_for (std::chrono::milliseconds (300));
    ConverterProcess second (temp.get(), convertArguments (destination));
    const ConverterProcess::Result runs[] = { first.wait(), second.wait() };

    const auto refused = runs[0].status == 2 ? 0 : 1;
    const auto& ran = runs[1 - refused];
    expectRefusedAsHeld (runs[refused]);
    EXPECT_EQ (ran.status, 1) << ran.err;
    EXPECT_TRUE (juce::String (ran.out).endsWith ("done.\n")) << ran.out;
    for (const auto& run : runs)
        EXPECT_EQ ((run.out + run.err).find ("File exists"), std::string::npos) << run.out << run.err;
    EXPECT_TRUE (treeOf (destination) == treeOf (reference));
#endif
}

TEST_P (FileSystemFaultTest, AStopSignalIgnoredAtStartStaysIgnored)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "Windows cannot send SIGINT or SIGTERM to another process";
#else
    // Started as a shell starts a background job, or nohup a command: both signals ignored.
    const auto expected = referenceLibrary (140);

    for (const auto signal : { SIGINT, SIGTERM })
    {
        const auto destination = destinationNamed ("ignored" + juce::String (signal));
        const auto run = signalPartWay (temp.get(), convertArguments (destination), signal,
                                        []
                                        {
                                            std::signal (SIGINT, SIG_IGN);
                                            std::signal (SIGTERM, SIG_IGN);
                                        });

        EXPECT_EQ (run.status, 1) << run.err;
        EXPECT_TRUE (juce::String (run.out).endsWith ("done.\n")) << run.out;
        EXPECT_TRUE (treeOf (destination) == expected);
    }
#endif
}

TEST_P (FileSystemFaultTest, ConvertsOrClearlyRefusesFilesWithUnusualNames)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "Windows names hold no control characters, quotes or angle brackets, nor bytes that are "
                    "not UTF-8, and there are no fifos";
#else
    const auto values = envelopeValues();
    writeTestFile (clicks1 / "Factory/Kick.wav", "kick");
    const std::string names[] = { "Line\nFeed", "Quote\" & <Amp> 'x'", std::string (248, 'n'),
                                  "Tab\tBell\a" };
    for (const auto& name : names)
        writeTestFile (source / (juce::String::fromUTF8 (name.c_str()) + ".preset"),
                       thorneOnePresetBytes (values, "Kick.wav"));

    // Sample names with markup, control characters, bytes that are not UTF-8, and great length.
    const std::string sampleNames[] = { "a\"b&c<d>e\nf.wav", "bad\xff\xfe\x01.wav",
                                        std::string (5000, 'k') + ".wav", "../../../etc/passwd" };
    for (size_t i = 0; i < std::size (sampleNames); ++i)
        writeTestFile (source / ("Samples/S" + juce::String ((int) i) + ".preset"),
                       thorneOnePresetBytes (values, sampleNames[i]));

    // A name that is not UTF-8 cannot be carried into the destination, and a pipe holds no preset.
    const auto latin = source.getFullPathName().toStdString() + "/Latin\xe9.preset";
    const auto bytes = thorneOnePresetBytes (values);
    auto* file = std::fopen (latin.c_str(), "wb");
    ASSERT_NE (file, nullptr);
    ASSERT_EQ (std::fwrite (bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose (file);
    ASSERT_EQ (mkfifo ((source / "Pipe.preset").getFullPathName().toRawUTF8(), 0644), 0);

    const auto destination = destinationNamed ("destination");
    const auto report = convert (destination);

    EXPECT_TRUE (log.endsWith ("done.")) << log;
    EXPECT_TRUE (
            log.contains ("ERROR : Could not read file : " + (source / "Pipe.preset").getFullPathName()));
    EXPECT_TRUE (log.contains ("ERROR : Could not read file : " + source.getFullPathName() + "/Latin" +
                               juce::String::fromUTF8 ("\xef\xbf\xbd") + ".preset"))
            << log;
    EXPECT_EQ (report.presetsFailed, 2);
    EXPECT_EQ (report.presetsConverted, (int) (std::size (names) + std::size (sampleNames)));

    int parsed = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (destination, true, "*.preset"))
    {
        auto document = juce::XmlDocument::parse (entry.getFile());
        ASSERT_NE (document, nullptr) << entry.getFile().getFullPathName();
        EXPECT_TRUE (document->hasTagName ("thorne2"));
        ++parsed;
    }
    EXPECT_EQ (parsed, report.presetsConverted);
#endif
}

INSTANTIATE_TEST_SUITE_P (, FileSystemFaultTest,
                          testing::Values (FileSystem::local, FileSystem::fuse, FileSystem::caseFoldingShare),
                          nameOfFileSystem);

#if ! JUCE_WINDOWS
namespace
{
/** What the system around the command line can do to a batch. */
enum class Hostility
{
    openFileLimit,   // fewer descriptors than a process usually has
    fullPipe,        // standard output a pipe that is full and that no one reads, then a stop signal
    largeSamples,    // presets whose samples' texts, held whole, would not fit in the memory two at a time
    memoryLimit,     // less memory than a folder's listing takes
    stalledMount,    // a source on a mount that stops answering part-way, then a stop signal
    processLimit,    // a user at the limit of processes (ulimit -u), so that no thread can be started
    caseTwins,       // presets whose names differ only in letter case, onto a share that finds names
                     // without regard to case, has no hard links nor a rename that refuses to replace,
                     // and takes a second to say that a name is missing
    caseTwinFolders, // the same share, and presets of one name in folders whose names differ only in
                     // letter case, twins inside twins among them
};

/** A hostile world, and what the batch in it must still do: end by itself with this status and its
    summary (this one, when given) on standard error, its log (where it can be read) ending with this
    line when given, each document it wrote complete and logged; when whole, it converts what an
    undisturbed batch converts. */
struct HostileWorld
{
    Hostility hostility;
    const char* name;
    int status;
    bool whole, logRead;
    const char* lastLine;
    const char* summary;
};

const HostileWorld hostileWorlds[] = {
    // The library's 21 folders, converted whole (its status is 1: some samples are missing).
    { Hostility::openFileLimit, "AnOpenFileLimitOf40", 1, true, true, "done.", nullptr },
    { Hostility::fullPipe, "AFullPipeThenAStop", 128 + SIGTERM, false, false, nullptr, nullptr },
    { Hostility::largeSamples, "LargeSamplesUnderAMemoryLimitForOne", 0, false, true, "done.",
      "4 presets converted, 0 failed, 0 samples substituted, 0 samples missing" },
    // Ended as a stop would end it, with an error.
    { Hostility::memoryLimit, "LessMemoryThanAListingTakes", 1, false, true,
      "ERROR : Not enough memory to go on, the batch stopped", nullptr },
    { Hostility::stalledMount, "AStalledMountThenAStop", 128 + SIGTERM, false, true, nullptr, nullptr },
    { Hostility::processLimit, "AProcessLimitThatLeavesNoThread", 1, false, true,
      "ERROR : Could not start a thread, the batch stopped (Resource temporarily unavailable)",
      "0 presets converted, 0 failed, 0 samples substituted, 0 samples missing" },
    // One twin of each pair converted, the other failed: nothing is replaced.
    { Hostility::caseTwins, "CaseTwinsOnASlowCaseFoldingShare", 1, false, true, "done.",
      "10 presets converted, 10 failed, 0 samples substituted, 0 samples missing" },
    // Eight pairs of twin folders, and four folders that are one on the share (twins in twins).
    { Hostility::caseTwinFolders, "CaseTwinFoldersOnASlowCaseFoldingShare", 1, false, true, "done.",
      "9 presets converted, 11 failed, 0 samples substituted, 0 samples missing" },
};

bool isOfTwins (Hostility hostility)
{
    return hostility == Hostility::caseTwins || hostility == Hostility::caseTwinFolders;
}

/** The lines the log gives each preset after its "> converting" line, by its relative path; the
    batch's own last line belongs to none. */
std::map<std::string, std::vector<std::string>> itemsOfLog (const std::string& log)
{
    std::map<std::string, std::vector<std::string>> items;
    std::vector<std::string>* current = nullptr;

    for (const auto& line : juce::StringArray::fromLines (juce::String (log)))
    {
        if (line.startsWith ("> converting "))
            current = &items[line.fromFirstOccurrenceOf ("> converting ", false, false).toStdString()];
        else if (line == "done.")
            current = nullptr;
        else if (current != nullptr && line.isNotEmpty())
            current->push_back (line.toStdString());
    }

    return items;
}

/** The relative path as the case-folding share takes it (the tests' names are ASCII). */
std::string foldedPath (const std::string& path)
{
    return juce::String (path).toLowerCase().toStdString();
}

/** Presets whose paths the share takes for one: of each such group, one is logged converted and its
    document, read by its own path, holds its own bytes; every other one has its ERROR line, as a name
    taken; and nothing else is on the share. */
void expectOneDocumentOfEachTwinGroup (const std::map<std::string, std::string>& expected,
                                       const juce::File& destination, const ConverterProcess::Result& run)
{
    std::map<std::string, std::vector<std::string>> groups;
    for (const auto& [path, content] : expected)
        if (content != "<folder>")
            groups[foldedPath (path)].push_back (path);

    const auto items = itemsOfLog (run.out);

    for (const auto& [folded, presets] : groups)
    {
        int converted = 0;
        for (const auto& path : presets)
        {
            const auto item = items.find (path);
            ASSERT_NE (item, items.end()) << path << "\n" << run.out;

            if (item->second.empty())
            {
                ++converted;
                EXPECT_TRUE (contentOf (destination.getChildFile (path)) == expected.at (path))
                        << path << " does not hold its own document";
            }
            else
            {
                EXPECT_EQ (item->second,
                           std::vector<std::string> (
                                   1, "ERROR : Could not write file : " +
                                              (destination / path).getFullPathName().toStdString() +
                                              systemReasons::shownAtTheEnd (systemReasons::alreadyExists)
                                                      .toStdString()))
                        << path;
            }
        }

        EXPECT_EQ (converted, 1) << folded << "\n" << run.out;
    }

    size_t documents = 0;
    for (const auto& [path, content] : treeOf (destination))
        if (content != "<folder>")
        {
            ++documents;
            EXPECT_EQ (groups.count (foldedPath (path)), 1u) << "left behind: " << path;
        }

    EXPECT_EQ (documents, groups.size());
}

void PrintTo (const HostileWorld& world, std::ostream* out)
{
    *out << world.name;
}

std::string nameOfWorld (const testing::TestParamInfo<HostileWorld>& world)
{
    return world.param.name;
}

/** Waits for the converter to end by itself, at most this long; after that kills it, and fails. */
ConverterProcess::Result endedWithin (ConverterProcess& converter, std::chrono::seconds most)
{
    const auto deadline = std::chrono::steady_clock::now() + most;
    while (! converter.hasEnded() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));

    if (! converter.hasEnded())
        ADD_FAILURE() << "the converter had not ended after " << most.count() << " s";

    converter.kill();
    return converter.wait();
}

/** Standard output a pipe of one page, already full, whose reading end only the converter holds. */
void outputIntoAFullPipe()
{
    int ends[2];
    if (pipe (ends) != 0 || fcntl (ends[1], F_SETPIPE_SZ, 4096) < 0 || dup2 (ends[1], 1) < 0)
        _exit (127);

    ::close (ends[1]);
    const auto flags = fcntl (1, F_GETFL);
    fcntl (1, F_SETFL, flags | O_NONBLOCK);
    const std::string page (4096, '-');
    while (::write (1, page.data(), page.size()) > 0)
    {
    }
    fcntl (1, F_SETFL, flags);
}

class HostileWorldTest : public FaultTest, public testing::WithParamInterface<HostileWorld>
{
protected:
    /** Writes the world's library; the tree an undisturbed batch makes of it, unless the documents are
        too large to hold. */
    std::optional<std::map<std::string, std::string>> arrange (Hostility hostility)
    {
        if (hostility == Hostility::largeSamples)
        {
            // 40 MB, whose embedded text takes 53 MB: under the memory limit below, only streamed into
            // their documents can four threads' samples go side by side.
            writeTestFile (clicks1 / "Factory/Large.wav", "");
            setSparseLength (clicks1 / "Factory/Large.wav", 40 << 20);
            for (int i = 0; i < 4; ++i)
                writeTestFile (source / ("P" + juce::String (i) + ".preset"),
                               thorneOnePresetBytes ({}, "Large.wav"));
            return std::nullopt;
        }

        if (hostility == Hostility::caseTwins)
        {
            // Each pair in a folder of its own, so that the walk hands the twins on one after the other.
            clicks1.createDirectory();
            for (int i = 0; i < 10; ++i)
                for (const auto* name : { "Kick", "kick" })
                    writeTestFile (source / ("Pair" + juce::String (i) + "/" + name + ".preset"),
                                   thorneOnePresetBytes (std::vector<float> (
                                           (size_t) (name[0] == 'K' ? 10 : 20) + (size_t) i, 0.5f)));
        }
        else if (hostility == Hostility::caseTwinFolders)
        {
            // Each pair of twin folders in a folder of its own, and twins inside twins, so that the walk
            // hands the presets of one name on the share one after the other; each its own values.
            clicks1.createDirectory();
            std::vector<juce::String> paths;
            for (int i = 0; i < 8; ++i)
                for (const auto* kit : { "Kit", "kit" })
                    paths.push_back ("Pair" + juce::String (i) + "/" + kit + "/A.preset");
            for (const auto* kit : { "Kit", "kit" })
                for (const auto* sub : { "Sub", "sub" })
                    paths.push_back (juce::String ("Nest/") + kit + "/" + sub + "/A.preset");

            for (size_t i = 0; i < paths.size(); ++i)
                writeTestFile (source / paths[i], thorneOnePresetBytes (std::vector<float> (10 + i, 0.5f)));
        }
        else
        {
            writeLibrary (300);
        }

        // 100,000 names of 250 bytes: 30 MB of listing.
        if (hostility == Hostility::memoryLimit)
        {
            const auto wide = (source / "Wide").getFullPathName().toStdString() + "/";
            (source / "Wide").createDirectory();
            for (int i = 0; i < 100000; ++i)
                ::close (::open ((wide + std::to_string (100000 + i) + std::string (244, 'n')).c_str(),
                                 O_WRONLY | O_CREAT, 0644));
        }

        // The library's status is 1, since some samples are missing; the twins name none.
        const auto reference = temp / "reference";
        reference.createDirectory();
        EXPECT_EQ (runConverter (temp.get(), convertArguments (reference)).status,
                   isOfTwins (hostility) ? 0 : 1);
        return treeOf (reference);
    }

    /** Runs the converter from the source into the destination in the hostile world; kills it, and
        fails, when it has not ended by itself within a while. */
    ConverterProcess::Result convertIn (Hostility hostility, const juce::File& destination)
    {
        switch (hostility)
        {
            case Hostility::caseTwins:
            case Hostility::caseTwinFolders:
                return runConverter (temp.get(), convertArguments (destination));

            case Hostility::processLimit:
            {
                // Root is held to no such limit: the converter runs as a user of its own, whom no other
                // process runs as, and may write into the destination.
                EXPECT_EQ (chmod (temp.get().getFullPathName().toRawUTF8(), 0755), 0);
                EXPECT_EQ (chmod (destination.getFullPathName().toRawUTF8(), 0777), 0);
                return runConverter (temp.get(), convertArguments (destination),
                                     []
                                     {
#if THORNE_ADDRESS_SANITIZER
                                         // The leak check at the end needs a thread of its own, which
                                         // the limit refuses it as it refuses the converter's.
                                         setenv ("ASAN_OPTIONS", "detect_leaks=0", 1);
#endif
                                         const rlimit limit { 1, 1 };
                                         setrlimit (RLIMIT_NPROC, &limit);
                                         if (geteuid() == 0 && (setgid (65533) != 0 || setuid (65533) != 0))
                                             _exit (127);
                                     });
            }

            case Hostility::openFileLimit:
                return runConverter (temp.get(), convertArguments (destination),
                                     []
                                     {
                                         // Nothing but the three streams, whatever the test inherited.
                                         for (int descriptor = 3; descriptor < 1024; ++descriptor)
                                             ::close (descriptor);

                                         const rlimit limit { 40, 40 };
                                         setrlimit (RLIMIT_NOFILE, &limit);
                                     });

            case Hostility::fullPipe:
            {
                ConverterProcess converter (temp.get(), convertArguments (destination), outputIntoAFullPipe);
                std::this_thread::sleep_for (std::chrono::milliseconds (300));
                converter.signal (SIGTERM);
                return endedWithin (converter, std::chrono::seconds (5));
            }

            case Hostility::largeSamples:
            case Hostility::memoryLimit:
            {
                // The data a process may take (its heap, its threads' stacks); the address space would
                // also count the heaps the C library reserves for each thread, as many as it can. Less
                // memory than a listing takes is no more than the listing's own 30 MB: once the
                // batch's threads had stacks of 1 MiB rather than 8, 45 MiB held the listing beside
                // the converter's own memory (40 MiB did not).
                const rlim_t bytes = hostility == Hostility::largeSamples ? 100 << 20 : 30 << 20;
                return runConverter (temp.get(), convertArguments (destination),
                                     [bytes]
                                     {
                                         const rlimit limit { bytes, bytes };
                                         setrlimit (RLIMIT_DATA, &limit);
                                     });
            }

            case Hostility::stalledMount:
            {
                ConverterProcess converter (temp.get(), convertArguments (mount->folder(), destination));
                for (int waited = 0; waited < 4000 && converter.linesWritten() < 20 && ! converter.hasEnded();
                     ++waited)
                    std::this_thread::sleep_for (std::chrono::milliseconds (5));

                EXPECT_TRUE (mount->pause());
                std::this_thread::sleep_for (std::chrono::seconds (1));
                converter.signal (SIGTERM);

                // The batch ends while the mount is silent. The process itself cannot end before the
                // mount answers: the system closes a file open on it, which asks the mount, and waits.
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);
                while (converter.errorsWritten().empty() && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for (std::chrono::milliseconds (10));
                EXPECT_FALSE (converter.errorsWritten().empty()) << "no summary 10 s after the stop";

                mount->resume();
                return endedWithin (converter, std::chrono::seconds (10));
            }
        }

        return {};
    }

    std::unique_ptr<ScopedMount> mount; // the source's, when it stalls; the destination's, when a share
};
} // namespace

TEST_P (HostileWorldTest, EndsByItselfWithEveryDocumentItWroteCompleteAndLogged)
{
    const auto& world = GetParam();
#if THORNE_ADDRESS_SANITIZER
    // AddressSanitizer reserves far more memory for itself than these limits allow.
    if (world.hostility == Hostility::largeSamples || world.hostility == Hostility::memoryLimit)
        GTEST_SKIP() << "a memory limit under AddressSanitizer";
#endif
    const auto expected = arrange (world.hostility);

    // The library, moved to where the mount shows it.
    if (world.hostility == Hostility::stalledMount)
    {
        ASSERT_TRUE (source.moveFileTo (temp / "stalled backing"));
        mount = std::make_unique<ScopedMount> (ScopedMount::Kind::fuse, temp / "stalled");
        SKIP_WITHOUT_MOUNT (*mount);
    }

    if (isOfTwins (world.hostility))
    {
        mount = std::make_unique<ScopedMount> (ScopedMount::Kind::caseFoldingShare, temp / "share", "1");
        SKIP_WITHOUT_MOUNT (*mount);
    }

    const auto destination = (isOfTwins (world.hostility) ? temp / "share" : temp.get()) / "destination";
    destination.createDirectory();
    const auto run = convertIn (world.hostility, destination);

    EXPECT_EQ (run.status, world.status) << run.err;
    const auto summary = juce::StringArray::fromLines (juce::String (run.err).trimEnd());
    ASSERT_EQ (summary.size(), 1) << run.err;

    if (world.summary != nullptr)
    {
        EXPECT_EQ (summary[0].toStdString(), world.summary);
    }

    if (world.lastLine != nullptr)
    {
        EXPECT_TRUE (juce::String (run.out).trimEnd().endsWith (world.lastLine)) << run.out;
    }

    if (! expected)
        return;

    if (isOfTwins (world.hostility))
        expectOneDocumentOfEachTwinGroup (*expected, destination, run);

    // The share keeps the spelling of whichever twin folder was made first.
    if (world.hostility == Hostility::caseTwinFolders)
        return;

    int documents = 0;
    const auto written = treeOf (destination);
    for (const auto& [path, content] : written)
    {
        const auto found = expected->find (path);
        ASSERT_NE (found, expected->end()) << "left behind: " << path;
        ASSERT_TRUE (content == found->second) << path;

        if (content != "<folder>")
        {
            ++documents;
            EXPECT_TRUE (! world.logRead || run.out.find ("> converting " + path + "\n") != std::string::npos)
                    << path;
        }
    }

    EXPECT_EQ (summary[0].upToFirstOccurrenceOf (" presets converted", false, false).getIntValue(), documents)
            << run.err;

    // A document not there failed, as one whose name was taken.
    for (const auto& [path, content] : *expected)
    {
        if (world.hostility != Hostility::caseTwins || content == "<folder>" || written.count (path) != 0)
            continue;

        EXPECT_TRUE (run.out.find ("> converting " + path + "\nERROR : Could not write file : " +
                                   (destination / path).getFullPathName().toStdString() +
                                   systemReasons::shownAtTheEnd (systemReasons::alreadyExists).toStdString() +
                                   "\n") != std::string::npos)
                << path << "\n"
                << run.out;
    }

    if (world.whole)
    {
        EXPECT_TRUE (treeOf (destination) == *expected);
    }
}

INSTANTIATE_TEST_SUITE_P (, HostileWorldTest, testing::ValuesIn (hostileWorlds), nameOfWorld);
#endif
