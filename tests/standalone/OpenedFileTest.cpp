// Files opened once and looked at through that open: what a name holds is told without ever
// waiting on it, even when a named pipe takes the name between any look and the open.
#include "MyAudioWriter.h"
#include "OpenedFile.h"
#include "SoundFileLength.h"
#include "SoundFiles.h"
#include "WriterTakes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace openedFileTest
{
using namespace zarqtest;

namespace
{
bool makeSocket(const juce::File& file)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    file.getFullPathName().copyToUTF8(address.sun_path, sizeof(address.sun_path));
    const bool made = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    if (fd >= 0)
        ::close(fd); // the socket file stays
    return made;
}
} // namespace

TEST(OpenedFile, APositionBeforeTheFilesStartIsAnErrorNeverAReadOfItsStart)
{
    TempFolder folder;
    const auto file = folder.file("bytes");
    ASSERT_TRUE(file.replaceWithText("0123456789"));
    const OpenedFile opened(file, OpenedFile::Access::read);
    ASSERT_TRUE(opened.isOpen());
    char bytes[4] = {};
    EXPECT_FALSE(opened.readAt(-8, bytes, 4));
    EXPECT_FALSE(opened.readAt(8, bytes, 4)) << "only two of the four bytes are there";

    const auto in = opened.createInputStream();
    ASSERT_TRUE(in->setPosition(6));
    EXPECT_FALSE(in->setPosition(-8));
    EXPECT_EQ(in->getPosition(), 6) << "the position stays where it was";
    EXPECT_EQ(in->read(bytes, -5), 0);
    EXPECT_EQ(in->read(bytes, 4), 4);
    EXPECT_EQ(std::string(bytes, 4), "6789");
}

TEST(OpenedFile, WhatANameHoldsIsToldThroughTheOpenWithoutWaiting)
{
    TempFolder folder;
    const auto regular = folder.file("take.wav"), pipe = folder.file("pipe"), socket = folder.file("socket"),
               nowhere = folder.file("nowhere"), toPipe = folder.file("to pipe"), missing = folder.file("missing");
    ASSERT_TRUE(regular.replaceWithText("some bytes"));
    ASSERT_EQ(::mkfifo(pipe.getFullPathName().toRawUTF8(), 0644), 0);
    ASSERT_TRUE(makeSocket(socket));
    ASSERT_EQ(::symlink("/nowhere/at/all", nowhere.getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ(::symlink(pipe.getFullPathName().toRawUTF8(), toPipe.getFullPathName().toRawUTF8()), 0);

    using A = OpenedFile::Access;
    using O = OpenedFile::Outcome;
    struct Case
    {
        juce::File name;
        A access;
        O outcome;
    };
    const Case cases[] = {
        { regular, A::read, O::opened },        { regular, A::readWrite, O::opened },  { regular, A::createNew, O::exists },
        { missing, A::read, O::missing },       { pipe, A::read, O::notAFile },        { pipe, A::readWrite, O::notAFile },
        { pipe, A::writeOnly, O::notAFile },    { toPipe, A::read, O::notAFile },      { socket, A::read, O::notAFile },
        { folder.get(), A::read, O::notAFile }, { folder.get(), A::readWrite, O::notAFile },
        { nowhere, A::read, O::missing },       { nowhere, A::createNew, O::exists }, // never created through the link
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name.getFileName() + " " + juce::String((int) c.access));
        const OpenedFile opened(c.name, c.access);
        EXPECT_EQ(opened.outcome(), c.outcome);
        EXPECT_EQ(opened.isOpen(), c.outcome == O::opened);
    }
    EXPECT_FALSE(folder.file("/nowhere/at/all").exists());

    const OpenedFile read(regular, A::read);
    char bytes[10] = {};
    ASSERT_TRUE(read.readAt(0, bytes, 10));
    EXPECT_EQ(std::string(bytes, 10), "some bytes");
    EXPECT_FALSE(read.readAt(5, bytes, 10)) << "not all of them are there";
    const auto stream = read.createInputStream();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->readEntireStreamAsString(), "some bytes");
}

TEST(OpenedFile, APipeSwappedInAtANameAgainAndAgainIsNeverWaitedOnByThePlayerOrTheRecorder)
{
    TempFolder folder;
    const auto name = folder.file("take.wav"), source = folder.file("source.wav");
    ASSERT_TRUE(writeSoundFile(source, 44100.0, 2, 2000, 16));

    // Another process racing every look at the name: it puts a pipe there, then the sound file,
    // over and over, each atomically. The pipes keep names of their own, so that an open that
    // waits on one can be let go of at the end.
    constexpr int pipes = 16;
    for (int i = 0; i < pipes; ++i)
        ASSERT_EQ(::mkfifo(folder.file("pipe " + juce::String(i)).getFullPathName().toRawUTF8(), 0644), 0);
    std::atomic<bool> stop { false };
    int swaps = 0;
    std::thread swapper([&] {
        const auto swapIn = folder.file("swap"), pipeIn = folder.file("swap pipe");
        for (; ! stop.load(); ++swaps)
        {
            const auto pipe = folder.file("pipe " + juce::String(swaps % pipes));
            ::link(pipe.getFullPathName().toRawUTF8(), pipeIn.getFullPathName().toRawUTF8());
            ::rename(pipeIn.getFullPathName().toRawUTF8(), name.getFullPathName().toRawUTF8());
            ::link(source.getFullPathName().toRawUTF8(), swapIn.getFullPathName().toRawUTF8());
            ::rename(swapIn.getFullPathName().toRawUTF8(), name.getFullPathName().toRawUTF8());
        }
    });

    constexpr int rounds = 1500;
    int readsOfTheFile = 0;
    juce::WaitableEvent done;
    std::thread user([&] {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        for (int round = 0; round < rounds; ++round)
        {
            // The player opening the file, and the recorder continuing it.
            if (SoundFileLength::createReader(formats, name) != nullptr)
                ++readsOfTheFile;
            SoundFileLength::waveData(name, 4);
            if (round % 25 == 0)
            {
                MyAudioWriter writer(name, 44100.0, 2);
                writer.setRecordMode(MyAudioWriter::append);
                if (writer.startRecord())
                    writer.stopRecord();
            }
        }
        done.signal();
    });

    const bool finished = done.wait(60000);
    stop = true;
    swapper.join();
    // Lets go of any open that waits on a pipe: it finds a writer, then the end of the pipe.
    for (int i = 0; i < pipes; ++i)
    {
        const int fd = ::open(folder.file("pipe " + juce::String(i)).getFullPathName().toRawUTF8(), O_RDWR | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    user.join();
    EXPECT_TRUE(finished) << "an open waited on a pipe";
    EXPECT_GT(swaps, rounds) << "the name changed all the time";
    EXPECT_GT(readsOfTheFile, 0) << "the sound file was read whenever it held the name";
}
} // namespace openedFileTest
