#pragma once
// The line settings of a serial printer port, as its device text gives
// them: "COM1:9600,N,8,1,CS,LF" is 9600 baud, no parity, 8 data bits and
// 1 stop bit (the options after them are the port's own). Fields left
// empty keep the port's defaults: 300 baud, even parity, 7 data bits,
// 1 stop bit.
#include <string_view>

namespace pay91 {

// Sets the terminal device `fd` to the line settings of the device text;
// output goes out as it stands (the system sends its own CR LF), with no
// flow-control wait. A field it cannot use is error 64 (bad file name).
void set_serial_line(int fd, std::string_view device_text);

}  // namespace pay91
