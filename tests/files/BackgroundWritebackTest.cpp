// The writeback sets a batch's documents to writing from a thread of its own while the batch goes on:
// every document it is handed keeps its bytes, it holds few of the system's handles however far it
// falls behind, and it holds none once it has ended, however it ends.

#include "files/BackgroundWriteback.h"
#include "TemporaryFolder.h"
#include "files/DestinationTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#if ! JUCE_WINDOWS
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace
{
using EachDocument = thorne::platform::Durability::EachDocument;

/** What the process holds of the system's: its open files and its threads. */
struct HeldByTheProcess
{
    int files = 0, threads = 0;
};

/** What the process holds now, where the system lists it (Linux's /proc); nothing elsewhere, where the
    tests that count it are skipped. */
std::optional<HeldByTheProcess> heldByTheProcess()
{
#if JUCE_WINDOWS
    return std::nullopt;
#else
    const auto entriesIn = [] (const char* folder) -> std::optional<int>
    {
        auto* listing = opendir (folder);
        if (listing == nullptr)
            return std::nullopt;

        int entries = 0;
        while (const auto* entry = readdir (listing))
            entries += entry->d_name[0] == '.' ? 0 : 1;
        closedir (listing);
        return entries;
    };

    const auto files = entriesIn ("/proc/self/fd"), threads = entriesIn ("/proc/self/task");
    if (! files || ! threads)
        return std::nullopt;

    return HeldByTheProcess { *files - 1, *threads }; // the listing of the files is one of them
#endif
}

#define SKIP_WHERE_NOTHING_IS_COUNTED(held)                                                                  \
    if (! (held))                                                                                            \
    GTEST_SKIP() << "the system does not list what the process holds"

/** Counts what the process holds over and over, on a thread of its own, so that even a handle held for
    a moment is seen: the files it holds beyond those it held when the count began, the most of them at
    once and the latest. */
class FilesHeld
{
public:
    explicit FilesHeld (const HeldByTheProcess& before)
        : counting (
                  [this, before]
                  {
                      while (! stopping)
                          if (const auto now = heldByTheProcess())
                          {
                              latest = now->files - before.files;
                              most = std::max (most, latest.load());
                          }
                  })
    {
    }

    ~FilesHeld() { stop(); }

    /** Waits, counting nothing itself, until fewer are held. */
    void waitUntilFewerThan (int count) const
    {
        while (latest >= count)
            std::this_thread::yield();
    }

    /** The most held at once. */
    int stop()
    {
        stopping = true;
        if (counting.joinable())
            counting.join();
        return most;
    }

private:
    std::atomic<bool> stopping { false };
    std::atomic<int> latest { INT_MAX };
    int most = 0;
    std::thread counting;
};

/** A handle of no open file, of which no duplicate can be had. The writeback then holds the document by
    its path alone, as it holds those that come once it has all the handles it may hold; this is the one
    way to have such a document at once, whatever the thread's pace. */
thorne::platform::Handle handleOfNoFile()
{
#if JUCE_WINDOWS
    return 0; // noHandle's own value names the process itself there
#else
    return INT_MAX;
#endif
}

struct Kind
{
    EachDocument eachDocument;
    const char* name;
    int mostHandlesHeld; // by the writeback, however many documents wait
};

const Kind kinds[] = {
    { EachDocument::leftAlone, "LeftAlone", 0 },
    // Twenty held (sixteen written out, their pages not yet dropped, and a few waiting), and one opened
    // again by its path: the document being written out, or the oldest one as it is let go of.
    { EachDocument::writtenOut, "WrittenOut", 21 },
    // Four waiting for the thread, which flushes a fifth.
    { EachDocument::flushed, "Flushed", 5 },
};

class BackgroundWritebackTest : public testing::Test
{
protected:
    BackgroundWritebackTest() { destination.createDirectory(); }

    /** The numbered document's bytes, its own throughout, of a size from one byte to several of the
        writer's buffers. */
    static std::string contentOf (int document)
    {
        const auto line = "document " + std::to_string (document) + "\n";
        const auto size = 1 + (size_t) (document % 5) * 70000;
        std::string content;
        while (content.size() < size)
            content += line;
        content.resize (size);
        return content;
    }

    static juce::String nameOf (int document) { return juce::String (document) + ".preset"; }

    /** Writes the numbered documents into the tree, as a batch's thread does; false once one fails. */
    static bool writeDocuments (thorne::DestinationTree& tree, int first, int count)
    {
        for (int i = first; i < first + count; ++i)
        {
            const auto content = contentOf (i);
            if (! tree.writeFile (nameOf (i), [&content] (thorne::TextSink& sink)
                                  { sink.write (content.data(), content.size()); }))
                return false;
        }
        return true;
    }

    /** The folder holds the numbered documents and nothing else, each with its own bytes. */
    static void expectWhole (const juce::File& folder, int count)
    {
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), count);
        for (int i = 0; i < count; ++i)
        {
            juce::MemoryBlock written;
            ASSERT_TRUE ((folder / nameOf (i)).loadFileAsData (written)) << nameOf (i);
            EXPECT_EQ (std::string ((const char*) written.getData(), written.getSize()), contentOf (i))
                    << nameOf (i);
        }
    }

    static void expectNoMoreHeld (const std::optional<HeldByTheProcess>& before)
    {
        if (const auto after = heldByTheProcess(); before && after)
        {
            EXPECT_EQ (after->files, before->files);
        }
    }

    TemporaryFolder temp;
    const juce::File destination = temp / "destination";
};

class BackgroundWritebackOfEachKind : public BackgroundWritebackTest, public testing::WithParamInterface<Kind>
{
};

void PrintTo (const Kind& kind, std::ostream* out)
{
    *out << kind.name;
}

std::string nameOfKind (const testing::TestParamInfo<Kind>& kind)
{
    return kind.param.name;
}
} // namespace

TEST_P (BackgroundWritebackOfEachKind, KeepsEveryDocumentWholeAndHoldsNothingOnceEnded)
{
    // Two threads write through branches of one tree, as a batch's do, each closing its own handle as
    // soon as the document is handed over: the writeback works on duplicates of its own.
    thorne::DestinationTree tree (destination);
    ASSERT_TRUE (tree.isOpen());
    const auto before = heldByTheProcess();
    thorne::BackgroundWriteback writeback (GetParam().eachDocument);
    tree.writeBackThrough (writeback);

    constexpr int perThread = 60;
    std::atomic<int> failedThreads { 0 };
    {
        std::vector<std::unique_ptr<thorne::DestinationTree>> branches;
        std::vector<std::thread> threads;
        for (int t = 0; t < 2; ++t)
        {
            branches.push_back (thorne::DestinationTree::branchOf (tree));
            threads.emplace_back (
                    [&failedThreads, &branch = *branches.back(), first = t * perThread]
                    {
                        if (! writeDocuments (branch, first, perThread))
                            ++failedThreads;
                    });
        }
        for (auto& thread : threads)
            thread.join();
    }

    EXPECT_EQ (failedThreads, 0);
    EXPECT_TRUE (writeback.finish());
    EXPECT_TRUE (tree.sync());
    expectNoMoreHeld (before);
    expectWhole (destination, 2 * perThread);
}

TEST_P (BackgroundWritebackOfEachKind, HoldsAFewHandlesHoweverManyDocumentsWait)
{
    // A batch runs under a low open-file limit: however far the thread falls behind the documents
    // handed over, it holds only a few of them open, beside the one the writing thread has open.
    thorne::DestinationTree tree (destination);
    const auto before = heldByTheProcess();
    SKIP_WHERE_NOTHING_IS_COUNTED (before);
    thorne::BackgroundWriteback writeback (GetParam().eachDocument);
    tree.writeBackThrough (writeback);

    FilesHeld held (*before);
    ASSERT_TRUE (writeDocuments (tree, 0, 200));
    EXPECT_LE (held.stop(), GetParam().mostHandlesHeld + 1);

    EXPECT_TRUE (writeback.finish());
    expectNoMoreHeld (before);
    expectWhole (destination, 200);
}

TEST_P (BackgroundWritebackOfEachKind, EndsSafelyWhetherFinishedTwiceOrNotAtAll)
{
    // A batch finishes the writeback before its final sync, and the writeback's end finishes it again;
    // a batch that ends for want of memory may never finish it. Either way what waits is let go of.
    for (const bool finished : { true, false })
    {
        SCOPED_TRACE (finished ? "finished twice" : "never finished");
        TemporaryFolder other;
        const auto folder = other / "destination";
        folder.createDirectory();
        thorne::DestinationTree tree (folder);
        const auto before = heldByTheProcess();
        {
            thorne::BackgroundWriteback writeback (GetParam().eachDocument);
            tree.writeBackThrough (writeback);
            ASSERT_TRUE (writeDocuments (tree, 0, 30));

            if (finished)
            {
                EXPECT_TRUE (writeback.finish());
                EXPECT_TRUE (writeback.finish());
            }
        }

        expectNoMoreHeld (before);
        expectWhole (folder, 30);
    }
}

INSTANTIATE_TEST_SUITE_P (, BackgroundWritebackOfEachKind, testing::ValuesIn (kinds), nameOfKind);

TEST_F (BackgroundWritebackTest, StartsNoThreadForDocumentsKeptInMemory)
{
    const auto before = heldByTheProcess();
    SKIP_WHERE_NOTHING_IS_COUNTED (before);

    thorne::BackgroundWriteback writeback (EachDocument::leftAlone);

    // A thread of an earlier test may still be on its way out, never one on its way in.
    EXPECT_LE (heldByTheProcess()->threads, before->threads);
    EXPECT_TRUE (writeback.finish());
}

TEST_F (BackgroundWritebackTest, KeepsItsBoundWhenTwoDocumentsHeldByTheirPathsAreOpenedAtOnce)
{
    // The bound's worst case: twenty handles held, the document being written out held by its path, and
    // so the oldest one, which is let go of meanwhile and so opened again too. That oldest one is large
    // and still being written, so the thread waits for it with both open.
    SKIP_WHERE_NOTHING_IS_COUNTED (heldByTheProcess());
    thorne::DestinationTree tree (destination);
    ASSERT_TRUE (writeDocuments (tree, 0, 21));
    const auto large = temp / "Large.preset";
    writeTestFile (large, std::string (30 << 20, 'x'));
    const auto before = heldByTheProcess();
    thorne::BackgroundWriteback writeback (EachDocument::writtenOut);

    // The large one by its path, fifteen held open, the sixteenth after it by its path, and five more
    // held open: the thread lets go of the large one as it writes out the sixteenth.
    writeback.start (handleOfNoFile(), large);
    for (int i = 0; i < 21; ++i)
    {
        const auto file = destination / nameOf (i);
        const auto byPath = i == 15;
        const thorne::platform::ScopedHandle opened (byPath ? thorne::platform::noHandle
                                                            : thorne::platform::openToRead (file));
        writeback.start (byPath ? handleOfNoFile() : opened.get(), file);
    }

    // Counted once the test holds nothing of its own, until the thread lets go of one of the twenty,
    // which it does only once past both.
    FilesHeld held (*before);
    held.waitUntilFewerThan (20);

    EXPECT_LE (held.stop(), 21);
    EXPECT_TRUE (writeback.finish());
    expectNoMoreHeld (before);
}

TEST_F (BackgroundWritebackTest, TakesADocumentWhosePathLeadsElsewhereByThenForNoError)
{
    // A document held by its path alone is opened again when the thread reaches it, which may be after
    // it was moved away or replaced (by the user, by another program). Nothing is made at its path, and
    // whatever stands there now is only asked to be written out sooner: neither is a loss of data.
    struct Case
    {
        const char* name;
        std::function<void (const juce::File&)> put; // what stands at the path
        std::function<bool (const juce::File&)> isAsPut;
    };
    const std::vector<Case> cases = {
        { "nothing", [] (const juce::File&) {}, [] (const juce::File& at) { return ! at.exists(); } },
        { "another file", [] (const juce::File& at) { writeTestFile (at, "the user's own"); },
          [] (const juce::File& at) { return at.loadFileAsString() == "the user's own"; } },
        { "a folder", [] (const juce::File& at) { at.createDirectory(); },
          [] (const juce::File& at) {
              return at.isDirectory() && at.getNumberOfChildFiles (juce::File::findFilesAndDirectories) == 0;
          } },
#if ! JUCE_WINDOWS
        // A pipe with no writer, which a reader waiting for one would wait on for ever.
        { "a pipe", [] (const juce::File& at) { mkfifo (at.getFullPathName().toRawUTF8(), 0644); },
          [] (const juce::File& at)
          {
              struct stat info;
              return stat (at.getFullPathName().toRawUTF8(), &info) == 0 && S_ISFIFO (info.st_mode);
          } },
#endif
    };

    for (const auto& standing : cases)
    {
        SCOPED_TRACE (standing.name);
        TemporaryFolder other;
        const auto folder = other / "destination";
        folder.createDirectory();
        const auto elsewhere = other / "Elsewhere.preset";
        standing.put (elsewhere);

        thorne::DestinationTree tree (folder);
        const auto before = heldByTheProcess();
        thorne::BackgroundWriteback writeback (EachDocument::writtenOut);
        tree.writeBackThrough (writeback);

        // The documents after it take the thread past it, and past the point where it is let go of.
        writeback.start (handleOfNoFile(), elsewhere);
        ASSERT_TRUE (writeDocuments (tree, 0, 100));

        EXPECT_TRUE (writeback.finish());
        EXPECT_TRUE (standing.isAsPut (elsewhere));
        expectNoMoreHeld (before);
        expectWhole (folder, 100);
    }
}

TEST_F (BackgroundWritebackTest, FlushesHereADocumentItsThreadCannotTakeWhereEachIsFlushed)
{
    // Where each document is flushed, "done." stands for every flush: one the thread cannot take (no
    // handle of it can be had for the thread, or the writeback has finished) is flushed by the caller.
    // No flush can succeed on a handle of no file, so a failure reported shows the flush was asked.
    for (const auto finishedFirst : { false, true })
    {
        SCOPED_TRACE (finishedFirst ? "the writeback finished" : "no handle for the thread");
        thorne::BackgroundWriteback writeback (EachDocument::flushed);
        if (finishedFirst)
        {
            ASSERT_TRUE (writeback.finish());
        }

        writeback.start (handleOfNoFile(), temp / "Gone.preset");
        EXPECT_FALSE (writeback.finish());
    }
}
