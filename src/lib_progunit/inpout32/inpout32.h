// The port I/O driver library as the parallel-port component expects it: read and write of
// one byte at a port address. Only the registers of the four known parallel ports answer.
#pragma once

extern "C" {

/// Reads the byte at port (a register of a known parallel port: base + 0 data, + 1 status,
/// + 2 control). Returns the byte (0 to 255), or a negative errno: -EPERM for any other
/// address, the back end's error otherwise.
int inpoutRead(unsigned short port);

/// Writes value to port (data or control register of a known parallel port). Returns 0, or a
/// negative errno: -EPERM for any other address and for the read-only status register, the
/// back end's error otherwise.
int inpoutWrite(unsigned short port, unsigned char value);

} // extern "C"
