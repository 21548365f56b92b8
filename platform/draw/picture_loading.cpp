#include "platform/draw/picture_loading.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <span>
#include <thread>

#include "platform/media/media_file.h"
#include "platform/media/media_limits.h"
#include "platform/media/pictures/bmp_reader.h"

namespace zv {
namespace {

// The program's path buffer; a longer path names no file.
constexpr std::size_t kPathBufferSize = 256;
// The workers that decode ahead. The pictures are small and many, so a few workers share them
// out well; more would only take cores from the display's own set-up.
constexpr unsigned kMostWorkers = 4;

DecodedPicture DecodeBmpBytes(std::span<const std::uint8_t> file,
                              std::optional<PixelFormat> format) {
  DecodedPicture out;
  const std::optional<BmpLayout> layout = ReadBmpLayout(file);
  if (!layout) return out;
  std::unique_ptr<Surface> surface =
      format ? NewSurface(layout->width, layout->height, *format) : nullptr;
  if (surface && !DecodeBmpPixels(*layout, file, *surface)) return out;
  out.width = layout->width;
  out.height = layout->height;
  out.result = surface ? DecodedPicture::Result::kPicture : DecodedPicture::Result::kNoSurface;
  out.surface = std::move(surface);
  return out;
}

struct Job {
  enum class State { kWaiting, kDecoding, kDone, kTaken };
  std::string name;
  State state = State::kWaiting;
  DecodedPicture picture;
};

// The pictures being decoded ahead. The jobs are fixed while workers run; a job's picture
// belongs to whoever marked it kDecoding until it is kDone, and to the main thread after.
struct Ahead {
  std::mutex mutex;
  std::condition_variable decoded;
  Host* host = nullptr;
  std::string folder;
  PixelFormat format = PixelFormat::Rgb888;
  std::vector<Job> jobs;
  std::size_t next = 0;  // no job before this one is still waiting
  bool stop = false;
  std::vector<std::thread> workers;

  // A program that ends while its pictures are still being decoded (the display lost in the
  // middle of the loading ends it from within the display's library) stops the workers first:
  // a thread still running when its object goes would end the program by an abort.
  ~Ahead() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    for (std::thread& t : workers) t.join();
  }
};
Ahead gAhead;

// Decodes the job, which the caller has marked kDecoding, with the lock released meanwhile.
void Decode(Job& job, std::unique_lock<std::mutex>& lock, std::vector<std::uint8_t>& fileBuffer) {
  lock.unlock();
  DecodedPicture picture =
      DecodePictureFile(*gAhead.host, gAhead.folder, job.name.c_str(), gAhead.format, fileBuffer);
  lock.lock();
  job.picture = std::move(picture);
  job.state = Job::State::kDone;
  gAhead.decoded.notify_all();
}

void Work() {
  // One buffer for every file this worker reads: the memory is not asked for and cleared anew
  // for each picture.
  std::vector<std::uint8_t> fileBuffer;
  std::unique_lock lock(gAhead.mutex);
  for (;;) {
    while (gAhead.next < gAhead.jobs.size() &&
           gAhead.jobs[gAhead.next].state != Job::State::kWaiting)
      ++gAhead.next;
    if (gAhead.stop || gAhead.next == gAhead.jobs.size()) return;
    Job& job = gAhead.jobs[gAhead.next++];
    job.state = Job::State::kDecoding;
    Decode(job, lock, fileBuffer);
  }
}

}  // namespace

std::unique_ptr<Surface> NewSurface(int width, int height, PixelFormat format) {
  if (width <= 0 || height <= 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide)
    return nullptr;
  return std::make_unique<Surface>(width, height, format);
}

DecodedPicture DecodePictureFile(Host& host, const std::string& folder, const char* name,
                                 std::optional<PixelFormat> format,
                                 std::vector<std::uint8_t>& fileBuffer) {
  DecodedPicture out;
  if (folder.size() + std::strlen(name) < kPathBufferSize &&
      ReadMediaFileInto(folder + name, kMaxBmpFileBytes, fileBuffer))
    out = DecodeBmpBytes(fileBuffer, format);
  if (out.result == DecodedPicture::Result::kNotAPicture) {
    if (const auto res = host.FindResource(name, "BITMAP")) {
      out = DecodeBmpBytes({res->data, res->size}, format);
      host.DoneWithResource(*res);
    }
  }
  return out;
}

void StartDecodingAhead(Host& host, const std::string& folder, std::vector<std::string> names,
                        PixelFormat format) {
  std::lock_guard lock(gAhead.mutex);
  if (!gAhead.jobs.empty()) return;
  gAhead.host = &host;
  gAhead.folder = folder;
  gAhead.format = format;
  for (std::string& name : names)
    gAhead.jobs.push_back(Job{std::move(name), Job::State::kWaiting, {}});
  gAhead.next = 0;
  gAhead.stop = false;
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, kMostWorkers);
  for (unsigned i = 0; i < workers; ++i) gAhead.workers.emplace_back(Work);
}

std::optional<DecodedPicture> TakePictureDecodedAhead(const char* name, PixelFormat format) {
  std::unique_lock lock(gAhead.mutex);
  // A screen set up in another format than the one decoded for takes none of them.
  if (gAhead.format != format) return std::nullopt;
  const auto job = std::find_if(gAhead.jobs.begin(), gAhead.jobs.end(), [&](const Job& j) {
    return j.state != Job::State::kTaken && j.name == name;
  });
  if (job == gAhead.jobs.end()) return std::nullopt;
  // A picture no worker has started yet is decoded here rather than waited for.
  if (job->state == Job::State::kWaiting) {
    job->state = Job::State::kDecoding;
    std::vector<std::uint8_t> fileBuffer;
    Decode(*job, lock, fileBuffer);
  }
  gAhead.decoded.wait(lock, [&] { return job->state == Job::State::kDone; });
  job->state = Job::State::kTaken;
  return std::move(job->picture);
}

void EndDecodingAhead() {
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(gAhead.mutex);
    gAhead.stop = true;
    workers.swap(gAhead.workers);
  }
  for (std::thread& t : workers) t.join();
  std::lock_guard lock(gAhead.mutex);
  gAhead.jobs.clear();
  gAhead.host = nullptr;
}

}  // namespace zv
