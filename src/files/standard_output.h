// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <ostream>

// Standard output is a file like any other: a full disk or a closed pipe behind it must not let
// a command report success over a truncated JSON document or usage text.
namespace vandrel {

// A stream onto standard output (file descriptor 1) that keeps the reason of the first write
// that failed; the C library's stream loses it on the way, and with it the message.
class StandardOutput {
  public:
    StandardOutput();
    ~StandardOutput();
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    std::ostream& Stream();

    // Flushes what is still held and throws a FileError "standard output: <reason>"
    // ("standard output: Disk full") when anything written did not arrive.
    void Finish();

  private:
    class Buffer;
    std::unique_ptr<Buffer> m_buffer;
    std::unique_ptr<std::ostream> m_stream;
};

}  // namespace vandrel
