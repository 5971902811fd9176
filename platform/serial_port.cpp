/*
 * Turns the device text of a serial port into terminal settings and applies them to an open
 * descriptor. The whole text is parsed before the port is touched, so a bad field throws with the
 * port unchanged. Applying starts from the port's present attributes and rewrites the parts that
 * matter for printing.
 */
#include "platform/serial_port.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <termios.h>

#include "platform/error.h"
#include "platform/text.h"

namespace pay91 {

namespace {

struct SerialSettings {
  speed_t speed = B300;
  char parity = 'E';
  int data_bits = 7;
  int stop_bits = 1;
};

// The comma-separated fields of the options, each without its blanks.
std::vector<std::string> option_fields(std::string_view text) {
  std::vector<std::string> fields = split(text, ',');
  for (std::string& f : fields) f = std::string(trim(f));
  return fields;
}

// The text must match exactly: "9600" is found, "09600" is not.
std::optional<speed_t> baud_rate(const std::string& text) {
  static const std::pair<const char*, speed_t> rates[] = {
      {"75", B75},     {"110", B110},   {"150", B150},   {"300", B300},   {"600", B600},
      {"1200", B1200}, {"1800", B1800}, {"2400", B2400}, {"4800", B4800}, {"9600", B9600},
      {"19200", B19200}};
  for (const auto& [name, speed] : rates)
    if (text == name) return speed;
  return std::nullopt;
}

// The line settings of a device text.
SerialSettings serial_settings(std::string_view device_text) {
  std::string_view t = trim(device_text);
  // Skips the five characters of a prefix such as "COM1:"; substr throws on a shorter text.
  // "COM1:9600,N,8,1" leaves the fields 9600, N, 8 and 1.
  std::vector<std::string> f = option_fields(t.substr(5));
  SerialSettings s;
  auto bad = [&](const std::string& what) {
    return RuntimeError(err::kBadFileName, "serial " + what + " in " + std::string(t));
  };
  if (!f.empty() && !f[0].empty()) {
    auto speed = baud_rate(f[0]);
    if (!speed) throw bad("baud rate");
    s.speed = *speed;
  }
  if (f.size() > 1 && !f[1].empty()) {
    // Lower case is accepted, but only a single letter: "n" is no parity, "NO" is an error.
    s.parity = upper_case(f[1][0]);
    if (f[1].size() != 1 || std::string_view("NOEMS").find(s.parity) == std::string_view::npos)
      throw bad("parity");
  }
  if (f.size() > 2 && !f[2].empty()) {
    if (f[2] != "5" && f[2] != "6" && f[2] != "7" && f[2] != "8") throw bad("word length");
    s.data_bits = f[2][0] - '0';
  }
  if (f.size() > 3 && !f[3].empty()) {
    if (f[3] != "1" && f[3] != "2") throw bad("stop bits");
    s.stop_bits = f[3][0] - '0';
  }
  return s;
}

tcflag_t character_size(int bits) {
  switch (bits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
  }
}

void apply_serial_settings(int fd, const SerialSettings& s) {
  termios tio{};
  if (::tcgetattr(fd, &tio) != 0) throw_errno("serial port settings");
  tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP);
  // Without output processing a line feed goes out as one byte and gains no carriage return.
  tio.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  tio.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  // The size bits form one field, so they are cleared before the new size is or-ed in; CS7 over a
  // leftover CS8 would still read as CS8.
  tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  // CLOCAL ignores the modem control lines, so a missing carrier does not hold up the port.
  tio.c_cflag |= character_size(s.data_bits) | CLOCAL | CREAD;
  if (s.stop_bits == 2) tio.c_cflag |= CSTOPB;
  switch (s.parity) {
    case 'O': tio.c_cflag |= PARENB | PARODD; break;
    case 'E': tio.c_cflag |= PARENB; break;
    // With CMSPAR set the parity bit is constant: PARODD makes it 1 (mark), its absence 0 (space).
    case 'M': tio.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case 'S': tio.c_cflag |= PARENB | CMSPAR; break;
    default: break;
  }
  ::cfsetispeed(&tio, s.speed);
  ::cfsetospeed(&tio, s.speed);
  if (::tcsetattr(fd, TCSANOW, &tio) != 0) throw_errno("serial port settings");
}

}  // namespace

void set_serial_line(int fd, std::string_view device_text) { apply_serial_settings(fd, serial_settings(device_text)); }

}  // namespace pay91
