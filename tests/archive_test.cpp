// The data archive: round trips, lookups, and every kind of damage a reader can meet.
#include "platform/archive.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>
#include <zlib.h>

namespace {

const std::string kKey = "TestKey12345";

// Little-endian: the bytes 18 00 00 00 (hex) read as 24. The top byte is widened to unsigned
// before its shift, since a value of 0x80 or more shifted by 24 would not fit a signed int.
uint32_t ReadU32(const std::vector<uint8_t>& bytes, size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (uint32_t{bytes[at + 3]} << 24);
}

class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep tests that run side by side from sharing a file.
        // Nothing is created here; each test writes the file itself.
        file_ = (std::filesystem::temp_directory_path() /
                 (std::string("osterwyn_archive_") + info->name() + "_" + std::to_string(::getpid()) + ".VUZOdE"))
                    .string();
    }
    // Removing a file that does not exist is no error, so tests that write none or delete it
    // themselves need no special case.
    void TearDown() override { std::filesystem::remove(file_); }

    // A few bytes, no bytes at all, and a large entry. The order matters: one test expects
    // Black.png right after the header, another expects big.bin to be the last data before the
    // index.
    std::vector<ArchiveInput> Sample() const {
        std::vector<uint8_t> big(200000);
        // The product repeats every 256 bytes and the shifted term changes every 512, so the
        // blocks differ: byte 0 is 0x00, byte 512 is 0x01.
        for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>((i * 7) ^ (i >> 9));
        return {{"data\\Image\\sys\\Black.png", {1, 2, 3, 4, 5}},
                {"data\\Sound\\se\\empty.ogg", {}},
                {"data\\Image\\big.bin", big}};
    }

    // ASSERT_TRUE leaves only this helper when it fails; the calling test goes on with its next
    // statement.
    void WriteSample() { ASSERT_TRUE(WriteArchive(file_, Sample(), kKey)); }

    std::vector<uint8_t> FileBytes() const {
        std::ifstream in(file_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void SetFileBytes(const std::vector<uint8_t>& bytes) const {
        std::ofstream out(file_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::string file_;
};

TEST(ArchivePath, Normalises) {
    EXPECT_EQ(NormaliseArchivePath("data\\Image\\sys\\Black.png"), "data/image/sys/black.png");
    EXPECT_EQ(NormaliseArchivePath("./Data/X.OGG"), "data/x.ogg");
    // The "./" prefix has to go in its backslash form too, and the next path, already normal, has
    // to come back unchanged.
    EXPECT_EQ(NormaliseArchivePath(".\\data\\a"), "data/a");
    EXPECT_EQ(NormaliseArchivePath("data/image/a.png"), "data/image/a.png");
}

TEST_F(ArchiveTest, RoundTripsEveryEntryWithCaseInsensitiveLookup) {
    WriteSample();
    ArchiveReader reader;
    ASSERT_TRUE(reader.Open(file_, kKey));
    EXPECT_TRUE(reader.IsOpen());
    for (const ArchiveInput& entry : Sample()) {
        const auto bytes = reader.Read(entry.path);
        // Tests that a result is there, not that it has content: empty.ogg must be found and yield
        // zero bytes.
        ASSERT_TRUE(bytes) << entry.path;
        EXPECT_EQ(*bytes, entry.bytes) << entry.path;
    }
    EXPECT_TRUE(reader.Contains("DATA/IMAGE/SYS/BLACK.PNG"));
    EXPECT_TRUE(reader.Read("data/image/sys/black.png"));
    EXPECT_FALSE(reader.Contains("data\\Image\\sys\\White.png"));
    EXPECT_FALSE(reader.Read("data\\Image\\sys\\White.png"));
    EXPECT_EQ(reader.Paths().size(), 3u);
}

TEST_F(ArchiveTest, OutputIsReproducibleAndEntriesKeepTheirOrder) {
    WriteSample();
    const auto first = FileBytes();
    WriteSample();
    // The same input and key must give the same file byte for byte, so nothing that differs
    // between two writes, such as a time or a random value, may go into it.
    EXPECT_EQ(FileBytes(), first);
    // The first entry given comes first, right after the 24-byte header (as
    // it is: deflate would not make its five bytes any smaller).
    EXPECT_TRUE(std::equal(first.begin() + 24, first.begin() + 29, Sample().front().bytes.begin()));
}

// The start of a PNG as far as the packer reads it: signature and header chunk.
std::vector<uint8_t> PngHead(uint32_t width, uint32_t height) {
    // The eight signature bytes, the header chunk's length of 13 and its name. The two sizes
    // follow with the high byte first, as PNG has them: 320 becomes 00 00 01 40.
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(v >> shift));
    // Five bytes finish the header chunk and four zeros stand in its CRC field. The picture test
    // still expects a size from this head, so the packer must not depend on that CRC.
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    uint32_t noise = 1;  // image data that deflate cannot shrink
    for (int i = 0; i < 300; ++i) bytes.push_back(static_cast<uint8_t>((noise = noise * 1103515245u + 12345u) >> 16));
    return bytes;
}

TEST_F(ArchiveTest, IndexGivesPictureSizesAndKeepsCompressedFilesAsTheyAre) {
    const std::vector<uint8_t> picture = PngHead(320, 200);
    std::vector<uint8_t> notAPicture = PngHead(320, 200);
    // Bytes 8 to 11 are the chunk length and 12 to 15 its name, so this turns IHDR into IXDR and
    // leaves the signature and the sizes intact.
    notAPicture[13] = 'X';  // no header chunk
    const std::vector<uint8_t> compressible(50000, 0x21);
    ASSERT_TRUE(WriteArchive(file_,
                             {{"data/a.png", picture},
                              {"data/b.png", notAPicture},
                              {"data/huge.png", PngHead(40000, 2)},
                              {"data/c.bin", compressible}},
                             kKey));
    ArchiveReader reader;
    ASSERT_TRUE(reader.Open(file_, kKey));
    // The size comes from the index, asked for in another letter case than the one written.
    const std::optional<PictureSize> size = reader.PictureSizeOf("DATA/A.PNG");
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 320);
    EXPECT_EQ(size->height, 200);
    // Four ways to have no size: a damaged header chunk, a width out of range, a file that is no
    // picture, and a path that is not in the archive.
    EXPECT_FALSE(reader.PictureSizeOf("data/b.png"));
    EXPECT_FALSE(reader.PictureSizeOf("data/huge.png")) << "no picture is that wide";
    EXPECT_FALSE(reader.PictureSizeOf("data/c.bin"));
    EXPECT_FALSE(reader.PictureSizeOf("data/absent.png"));
    const auto bytes = FileBytes();
    EXPECT_TRUE(std::equal(bytes.begin() + 24, bytes.begin() + 24 + long(picture.size()), picture.begin()))
        << "a PNG is stored as it is";
    // The bound is 5000 bytes for the whole file. The three PNG heads take 333 bytes each, so it
    // holds only if the 50000 equal bytes shrink greatly.
    EXPECT_LT(bytes.size(), compressible.size() / 10) << "what deflate shrinks is deflated";
    for (const char* path : {"data/a.png", "data/b.png", "data/c.bin"}) EXPECT_TRUE(reader.Read(path)) << path;
    EXPECT_EQ(*reader.Read("data/c.bin"), compressible);
}

TEST_F(ArchiveTest, WriterRejectsBadInput) {
    EXPECT_FALSE(WriteArchive(file_, Sample(), "short"));
    // The two paths differ only in case and separator, so they normalise to the same name and
    // count as a duplicate.
    EXPECT_FALSE(WriteArchive(file_, {{"data\\A.png", {1}}, {"data/a.png", {2}}}, kKey));
    EXPECT_FALSE(WriteArchive(file_, {{"", {1}}}, kKey));
    // Checked after all three refusals: a rejected call must not leave even a partial file behind.
    EXPECT_FALSE(std::filesystem::exists(file_));
}

TEST_F(ArchiveTest, WrongKeyIsRejected) {
    WriteSample();
    ArchiveReader reader;
    // As long as the right key, so the refusal cannot rest on length alone.
    EXPECT_FALSE(reader.Open(file_, "WrongKey1234"));
    EXPECT_FALSE(reader.IsOpen());
    // After a failed Open the reader must still answer lookups, as if it held nothing.
    EXPECT_FALSE(reader.Contains("data\\Image\\sys\\Black.png"));
    EXPECT_FALSE(reader.Read("data\\Image\\sys\\Black.png"));
}

TEST_F(ArchiveTest, IndexStaysHiddenFromPlainView) {
    WriteSample();
    const auto bytes = FileBytes();
    const std::string text(bytes.begin(), bytes.end());
    // Searches for the normalised spelling, as the paths passed in have backslashes and a capital
    // I.
    EXPECT_EQ(text.find("data/image"), std::string::npos);
}

TEST_F(ArchiveTest, DamagedFilesFailToOpen) {
    WriteSample();
    const auto good = FileBytes();
    // The header fields this test damages are the magic at 0, the version at 4, the entry count at
    // 8, the index offset at 12 and the index size at 16.
    const uint32_t indexOffset = ReadU32(good, 12);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // Overwrites four bytes, low byte first, in a fresh copy of the good file, so each case has a
    // single fault: patched(4, 1) writes 01 00 00 00 at byte 4.
    auto patched = [&](size_t at, uint32_t value) {
        auto bytes = good;
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
        return bytes;
    };
    auto flipped = [&](size_t at) {
        auto bytes = good;
        bytes[at] ^= 0x40;
        return bytes;
    };
    // The extreme values also probe the arithmetic: 0xFFFFFFF0 plus an index size of 0x20 would
    // wrap to 0x10 in 32 bits and seem in range. The sample has three entries, so a count of 4
    // asks for one more than the index holds.
    const Case cases[] = {
        {"empty file", {}},
        {"header only, cut short", std::vector<uint8_t>(good.begin(), good.begin() + 10)},
        {"truncated index", std::vector<uint8_t>(good.begin(), good.end() - 5)},
        {"bad magic", flipped(0)},
        {"earlier version", patched(4, 1)},
        {"later version", patched(4, 3)},
        {"index offset out of range", patched(12, 0xFFFFFFF0u)},
        {"index offset inside header", patched(12, 3)},
        {"huge index size", patched(16, 0xFFFFFFFFu)},
        {"huge entry count", patched(8, 0x7FFFFFFFu)},
        {"entry count off by one", patched(8, 4)},
        {"flipped index byte", flipped(indexOffset + 3)},
    };
    for (const Case& c : cases) {
        SetFileBytes(c.bytes);
        // A new reader for each case, so no state from an earlier file can affect the result.
        ArchiveReader reader;
        EXPECT_FALSE(reader.Open(file_, kKey)) << c.name;
        EXPECT_FALSE(reader.Read("data\\Image\\sys\\Black.png")) << c.name;
    }
    std::filesystem::remove(file_);
    ArchiveReader reader;
    EXPECT_FALSE(reader.Open(file_, kKey)) << "missing file";
}

// A one-entry archive whose index fields are rewritten and re-signed, as a
// buggy or hostile packer could make it: the index passes its own checks, so
// only the entry checks in Read stand between the reader and a bad access.
class CraftedEntryTest : public ArchiveTest {
protected:
    // The members stand in the order the index stores them. Storage 1 marks a deflated entry and 0
    // one kept as it is.
    struct Fields {
        uint32_t offset, storedSize, originalSize, crc;
        uint8_t storage;
    };

    static std::vector<uint8_t> PlainIndex(const Fields& f) {
        // Path length in two bytes, the path, four 32-bit fields, the storage byte and four bytes
        // of picture size: 2 + 10 + 16 + 1 + 4 = 33 bytes for kPath.
        std::vector<uint8_t> plain(2 + kPath.size() + 16 + 1 + 4, 0);
        // Only the low length byte is set; the high one stays 0, which holds for a path under 256
        // bytes.
        plain[0] = static_cast<uint8_t>(kPath.size());
        std::copy(kPath.begin(), kPath.end(), plain.begin() + 2);
        size_t at = 2 + kPath.size();
        for (uint32_t v : {f.offset, f.storedSize, f.originalSize, f.crc})
            for (int i = 0; i < 4; ++i) plain[at++] = static_cast<uint8_t>(v >> (8 * i));
        plain[at] = f.storage;  // the picture size stays 0 x 0: not a picture
        return plain;
    }

    // Rebuilds the index the writer must have made, proves the copy right, then swaps in the
    // edited one. The edit runs only after the proof, because the XOR below needs the exact
    // original bytes.
    void WriteCrafted(void (*edit)(Fields&)) {
        ASSERT_TRUE(WriteArchive(file_, {{kPath, kPayload}}, kKey));
        auto bytes = FileBytes();
        const uint32_t indexOffset = ReadU32(bytes, 12);
        // The only entry fills the space between the 24-byte header and the index, which gives its
        // stored size. The CRC is that of the original payload, not of the deflated bytes.
        Fields fields{24, indexOffset - 24, static_cast<uint32_t>(kPayload.size()),
                      static_cast<uint32_t>(crc32(0, kPayload.data(), static_cast<uInt>(kPayload.size()))), 1};
        const auto plain = PlainIndex(fields);
        ASSERT_EQ(plain.size(), bytes.size() - indexOffset);
        // The header's CRC at byte 20 covers the index in its plain form. A match here shows that
        // PlainIndex agrees with the writer byte for byte; a change of format stops the test at
        // this point.
        ASSERT_EQ(crc32(0, plain.data(), static_cast<uInt>(plain.size())), ReadU32(bytes, 20));
        edit(fields);
        const auto edited = PlainIndex(fields);
        // The keystream depends only on key and position, so it is recovered by XOR.
        for (size_t i = 0; i < plain.size(); ++i) bytes[indexOffset + i] ^= plain[i] ^ edited[i];
        // Without the new CRC, Open would reject the edited index and the entry checks in Read
        // would not be reached.
        const uint32_t crc = static_cast<uint32_t>(crc32(0, edited.data(), static_cast<uInt>(edited.size())));
        for (int i = 0; i < 4; ++i) bytes[20 + i] = static_cast<uint8_t>(crc >> (8 * i));
        SetFileBytes(bytes);
    }

    // Already in normalised form, so PlainIndex can copy it as it stands.
    inline static const std::string kPath = "data/x.bin";
    inline static const std::vector<uint8_t> kPayload = std::vector<uint8_t>(5000, 0x5A);
};

// The control case: with no edit the crafted file must read back whole, so the failures in the
// next test come from the edited fields and not from the rewriting.
TEST_F(CraftedEntryTest, UntouchedEntryReads) {
    WriteCrafted([](Fields&) {});
    ArchiveReader reader;
    ASSERT_TRUE(reader.Open(file_, kKey));
    const auto bytes = reader.Read(kPath);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, kPayload);
}

TEST_F(CraftedEntryTest, BadEntryFieldsFailOnlyThatRead) {
    struct Case {
        const char* name;
        void (*edit)(Fields&);
    };
    // The payload is 5000 bytes, so the two near misses claim 4999 and 5001. Each edit starts from
    // correct fields, as WriteCrafted builds the archive anew.
    const Case cases[] = {
        {"offset past the end", [](Fields& f) { f.offset = 0xFFFFFF00u; }},
        {"offset inside the header", [](Fields& f) { f.offset = 2; }},
        {"huge stored size", [](Fields& f) { f.storedSize = 0xFFFFFFFFu; }},
        {"huge original size", [](Fields& f) { f.originalSize = 0xFFFFFFFFu; }},
        {"original size one short", [](Fields& f) { f.originalSize -= 1; }},
        {"original size one over", [](Fields& f) { f.originalSize += 1; }},
        {"stored size cut short", [](Fields& f) { f.storedSize /= 2; }},
        {"wrong CRC", [](Fields& f) { f.crc ^= 1; }},
        {"unknown storage", [](Fields& f) { f.storage = 2; }},
        {"compressed entry read as it is", [](Fields& f) { f.storage = 0; }},
    };
    for (const Case& c : cases) {
        WriteCrafted(c.edit);
        ArchiveReader reader;
        // Open and Contains must still succeed, as the index itself is consistent; the bad field
        // may surface only when the entry is read.
        ASSERT_TRUE(reader.Open(file_, kKey)) << c.name;
        EXPECT_TRUE(reader.Contains(kPath)) << c.name;
        EXPECT_FALSE(reader.Read(kPath)) << c.name;
    }
}

TEST_F(ArchiveTest, FlippedEntryByteFailsThatEntryOnly) {
    WriteSample();
    auto bytes = FileBytes();
    // The big entry is last before the index; damage the middle of its stream.
    const uint32_t indexOffset = ReadU32(bytes, 12);
    bytes[indexOffset - 200] ^= 0x01;
    SetFileBytes(bytes);
    ArchiveReader reader;
    // The index and its CRC are untouched, so Open succeeds and the damage shows only in the entry
    // that holds the flipped bit.
    ASSERT_TRUE(reader.Open(file_, kKey));
    EXPECT_FALSE(reader.Read("data\\Image\\big.bin"));
    EXPECT_TRUE(reader.Read("data\\Image\\sys\\Black.png"));
}

}  // namespace
