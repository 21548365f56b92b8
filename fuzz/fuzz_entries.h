#pragma once
// The functions the fuzz targets feed, one for each way outside bytes come into the program.
// The fuzz targets call them with the fuzzer's inputs; the suite replays the kept inputs of
// fuzz/regression/ through the same functions, without a fuzzing engine.
#include <cstddef>
#include <cstdint>

namespace zvfuzz {

// The bytes as a picture file beside the program, loaded with zvDraw::LoadObject.
void LoadPictureFile(const std::uint8_t* data, std::size_t size);
// The bytes as a sound file beside the program (zvSound::ReadWaveFile), and as an embedded
// sound with its canonical header.
void ReadWave(const std::uint8_t* data, std::size_t size);
// The bytes as the pack file, searched by zvDraw::SwapPack for "IMAGE/F.BMP".
void SwapPackFile(const std::uint8_t* data, std::size_t size);
// The first byte and the few after it choose a sequence of command strings; the rest is a
// tune file that the music device opens and plays a little of.
void PlayTuneCommands(const std::uint8_t* data, std::size_t size);

}  // namespace zvfuzz
