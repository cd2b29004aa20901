#pragma once

// The three bytes that open every frame on the link; the sequence byte and
// the 16-bit length follow them.
namespace FrameHeaders {

inline constexpr int size = 3;
inline constexpr char host[] = "\xAD\x21\x56";   // host and device-initiated frames
inline constexpr char reply[] = "\xFD\x32\xE2";  // acknowledgements and replies

} // namespace FrameHeaders
