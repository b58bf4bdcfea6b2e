// Byte-level access to an existing file; a file is never created here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace zarvik::platform {

enum class FileAccess { Read, ReadWrite };

class ByteFile {
public:
    ByteFile() = default;
    ~ByteFile();
    ByteFile(ByteFile&& other) noexcept;
    ByteFile& operator=(ByteFile&& other) noexcept;
    ByteFile(const ByteFile&) = delete;
    ByteFile& operator=(const ByteFile&) = delete;

    // Opens an existing regular file; a bare name is relative to the working folder.
    // Returns a closed ByteFile when the file is missing, is not a regular file, or
    // cannot be opened with the access asked for.
    static ByteFile open(const std::string& name, FileAccess access);

    bool isOpen() const { return descriptor_ >= 0; }
    // Positions from the start; false on failure or when closed.
    bool seek(std::uint64_t offset);
    // Length in bytes; 0 when closed.
    std::uint64_t length() const;
    // Read and write at the current position; return how many bytes were moved.
    std::size_t read(std::span<std::uint8_t> into);
    std::size_t write(std::span<const std::uint8_t> from);
    void close();

private:
    explicit ByteFile(int descriptor) : descriptor_(descriptor) {}
    int descriptor_ = -1;
};

}  // namespace zarvik::platform
