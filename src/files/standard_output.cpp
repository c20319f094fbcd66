// SPDX-License-Identifier: GPL-3.0-or-later
#include "standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <streambuf>
#include <vector>

#include "file_error.h"

namespace vandrel {

// Gathers output in a 64 KiB buffer and passes it to file descriptor 1, keeping the errno of the
// first failed write. A full buffer arrives through overflow and a flush through sync, and both
// end in Drain. Finish turns the kept error into a FileError, so it belongs after the last
// insertion; the destructor flushes too but reports nothing.
class StandardOutput::Buffer : public std::streambuf {
  public:
    Buffer() : m_bytes(65536) { setp(m_bytes.data(), m_bytes.data() + m_bytes.size()); }

    int Error() const { return m_error; }

  protected:
    int_type overflow(int_type c) override {
        if (!Drain()) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override { return Drain() ? 0 : -1; }

  private:
    // Writes what the buffer holds; after a failure nothing more is written, and the first
    // failure's reason is kept.
    bool Drain() {
        const char* data = pbase();
        std::size_t size = static_cast<std::size_t>(pptr() - pbase());
        // Resetting the pointers leaves the bytes in place for the loop below; after a failure
        // they are dropped, so the buffer has room again.
        setp(m_bytes.data(), m_bytes.data() + m_bytes.size());
        while (m_error == 0 && size > 0) {
            const ssize_t n = ::write(STDOUT_FILENO, data, size);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                m_error = n < 0 ? errno : EIO;
                break;
            }
            // A write may take only a part: after 4096 of 65536 bytes, the next round sends the
            // remaining 61440.
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return m_error == 0;
    }

    std::vector<char> m_bytes;
    int m_error = 0;
};

StandardOutput::StandardOutput()
    : m_buffer(std::make_unique<Buffer>()),
      m_stream(std::make_unique<std::ostream>(m_buffer.get())) {}

StandardOutput::~StandardOutput() {
    m_stream->flush();  // an unchecked end still delivers what it can
}

std::ostream& StandardOutput::Stream() {
    return *m_stream;
}

void StandardOutput::Finish() {
    m_stream->flush();
    // Checked before the stream's state, which knows only that something failed; EIO stands in
    // when no write error was recorded.
    if (m_buffer->Error() != 0) {
        throw FileError(VANDREL_TRANSLATABLE("vandrel::Messages", "standard output: %1"),
                        {IoErrorText(m_buffer->Error())});
    }
    if (m_stream->fail()) {
        throw FileError(VANDREL_TRANSLATABLE("vandrel::Messages", "standard output: %1"),
                        {IoErrorText(EIO)});
    }
}

}  // namespace vandrel
