/*
 * Stores 16-bit samples together with the key they were rendered for, so a later run can tell
 * whether the file still fits. Write puts the key chunk before the samples, and Probe depends on
 * that order, as it reads only the start of the file and stops at the data chunk. Read walks the
 * chunks of the whole file, takes the loop from the game's own chunk rather than from smpl, and
 * checks the samples against their checksum.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace rc {

namespace {

void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& out, uint16_t v) {
  out += char(v & 0xFF);
  out += char(v >> 8);
}
uint32_t Get32(const char* p) {
  // The step through uint8_t stops a signed char such as 0xFF from spreading ones over the higher
  // bytes.
  return uint32_t(uint8_t(p[0])) | uint32_t(uint8_t(p[1])) << 8 | uint32_t(uint8_t(p[2])) << 16 | uint32_t(uint8_t(p[3])) << 24;
}
uint16_t Get16(const char* p) { return uint16_t(uint8_t(p[0]) | uint8_t(p[1]) << 8); }

// FNV-1a over the samples' bytes: cheap, and enough to catch a damaged or cut file.
uint64_t Checksum(const std::vector<int16_t>& samples) {
  // Changing either constant would make files already on disk read as damaged.
  uint64_t h = 1469598103934665603ull;
  const auto* bytes = reinterpret_cast<const uint8_t*>(samples.data());
  for (size_t i = 0; i < samples.size() * 2; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  return h;
}

void Chunk(std::string& out, const char* id, const std::string& body) {
  out.append(id, 4);
  Put32(out, uint32_t(body.size()));
  out += body;
  // The pad byte keeps the next chunk on an even offset. It is not counted in the size, so readers
  // have to skip it themselves.
  if (body.size() % 2) out += '\0';
}

}  // namespace

bool WavFile::Write(const std::filesystem::path& path, const Pcm& pcm, const std::string& key, std::string& error) {
  std::string fmt;
  Put16(fmt, 1);  // integer PCM
  Put16(fmt, uint16_t(pcm.channels));
  Put32(fmt, uint32_t(pcm.sampleRate));
  Put32(fmt, uint32_t(pcm.sampleRate * pcm.channels * 2));
  Put16(fmt, uint16_t(pcm.channels * 2));
  Put16(fmt, 16);

  std::string body;
  body += "WAVE";
  Chunk(body, "fmt ", fmt);
  if (pcm.loops) {
    // One forward loop from loopStart to the last frame (inclusive, as the format counts).
    std::string smpl;
    for (int i = 0; i < 3; ++i) Put32(smpl, 0);  // maker, product, period (unused here)
    // Nanoseconds per sample, 22675 at a rate of 44100; the rate must not be 0.
    Put32(smpl, uint32_t(1000000000ull / uint64_t(pcm.sampleRate)));
    Put32(smpl, 60);  // unity note
    for (int i = 0; i < 3; ++i) Put32(smpl, 0);   // fraction, SMPTE format and offset
    Put32(smpl, 1);   // one loop
    Put32(smpl, 0);   // no extra data
    Put32(smpl, 0);   // cue id
    Put32(smpl, 0);   // forward
    Put32(smpl, uint32_t(pcm.loopStart));
    Put32(smpl, uint32_t(pcm.Frames() ? pcm.Frames() - 1 : 0));
    Put32(smpl, 0);
    Put32(smpl, 0);  // play for ever
    Chunk(body, "smpl", smpl);
  }
  // The first newline ends the key for Read, so the key must not contain one.
  std::string own = key + '\n';
  uint64_t sum = Checksum(pcm.samples);
  Put32(own, uint32_t(sum));
  Put32(own, uint32_t(sum >> 32));
  Put32(own, pcm.loops ? 1u : 0u);
  Put32(own, uint32_t(pcm.loopStart));
  Chunk(body, "rcky", own);
  // Only the chunk's header goes into body; the samples are written straight from pcm. Two bytes
  // per sample make the size even, so no pad is needed.
  body.append("data", 4);
  Put32(body, uint32_t(pcm.samples.size() * 2));

  std::string head = "RIFF";
  Put32(head, uint32_t(body.size() + pcm.samples.size() * 2));
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(head.data(), std::streamsize(head.size()));
  out.write(body.data(), std::streamsize(body.size()));
  // The format is little-endian, as the machines the game runs on are.
  out.write(reinterpret_cast<const char*>(pcm.samples.data()), std::streamsize(pcm.samples.size() * 2));
  // Closing flushes what is still buffered, so the single check below catches a failed open, write
  // or flush.
  out.close();
  if (!out) {
    error = "could not write " + path.string();
    return false;
  }
  return true;
}

std::optional<Pcm> WavFile::Read(const std::filesystem::path& path, const std::string& key, std::string& why) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    why = "missing";
    return std::nullopt;
  }
  // One read of the whole file: a piece of music is some twenty megabytes.
  std::string bytes(size_t(std::max<std::streamoff>(0, in.tellg())), '\0');
  in.seekg(0);
  in.read(bytes.data(), std::streamsize(bytes.size()));
  if (!in) {
    why = "unreadable";
    return std::nullopt;
  }
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    why = "not a WAV file";
    return std::nullopt;
  }
  Pcm pcm;
  bool haveFmt = false, haveData = false, haveOwn = false;
  uint64_t sum = 0;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string id = bytes.substr(at, 4);
    const size_t size = Get32(bytes.data() + at + 4);
    const size_t body = at + 8;
    // Has to come before p is used, since size is read from the file and may point past its end.
    if (body + size > bytes.size()) {
      why = "cut short in its '" + id + "' chunk";
      return std::nullopt;
    }
    const char* p = bytes.data() + body;
    if (id == "fmt " && size >= 16) {
      if (Get16(p) != 1 || Get16(p + 14) != 16) {
        why = "not 16-bit PCM";
        return std::nullopt;
      }
      pcm.channels = Get16(p + 2);
      pcm.sampleRate = int(Get32(p + 4));
      haveFmt = pcm.channels == 1 || pcm.channels == 2;
    } else if (id == "rcky") {
      const size_t newline = std::string_view(p, size).find('\n');
      // The 16 bytes are the checksum's two halves, the loop flag and the loop start. A chunk too
      // short for them ends the walk without setting haveOwn.
      if (newline == std::string::npos || size < newline + 1 + 16) break;
      if (std::string(p, newline) != key) {
        why = "made for another recipe or soundfont";
        return std::nullopt;
      }
      const char* q = p + newline + 1;
      sum = uint64_t(Get32(q)) | uint64_t(Get32(q + 4)) << 32;
      pcm.loops = Get32(q + 8) != 0;
      pcm.loopStart = Get32(q + 12);
      haveOwn = true;
    } else if (id == "data") {
      pcm.samples.resize(size / 2);
      std::memcpy(pcm.samples.data(), p, pcm.samples.size() * 2);
      haveData = true;
    }
    at = body + size + (size % 2);
  }
  if (!haveFmt || !haveData || !haveOwn) {
    why = "lacks its format, its samples or the game's key";
    return std::nullopt;
  }
  // The checksum covers only the samples, so the loop start is checked on its own; a looping file
  // without frames fails here too.
  if (Checksum(pcm.samples) != sum || (pcm.loops && pcm.loopStart >= pcm.Frames())) {
    why = "damaged (its samples do not match their checksum)";
    return std::nullopt;
  }
  return pcm;
}

bool WavFile::Probe(const std::filesystem::path& path, const std::string& key) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const size_t size = size_t(std::max<std::streamoff>(0, in.tellg()));
  std::string head(std::min<size_t>(size, 4096), '\0');
  in.seekg(0);
  in.read(head.data(), std::streamsize(head.size()));
  if (!in || head.size() < 12 || head.compare(0, 4, "RIFF") != 0 || head.compare(8, 4, "WAVE") != 0) return false;
  bool keyed = false;
  for (size_t at = 12; at + 8 <= head.size();) {
    const std::string id = head.substr(at, 4);
    const size_t length = Get32(head.data() + at + 4);
    const size_t body = at + 8;
    // The samples must end exactly at the file's end, so a cut file fails without its samples
    // being checked.
    if (id == "data") return keyed && body + length == size;
    // A chunk ahead of the samples that reaches past the first 4096 bytes counts as no match.
    if (body + length > head.size()) return false;
    // Comparing the newline as well keeps a key from matching a longer one that begins with it.
    if (id == "rcky") keyed = head.compare(body, key.size() + 1, key + '\n') == 0;
    at = body + length + (length % 2);
  }
  return false;
}

}  // namespace rc
