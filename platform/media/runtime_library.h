#pragma once
// Libraries the program opens when it first needs them, on the thread that needs them, rather
// than having them linked to it: each one, and the libraries it brings, would otherwise be
// loaded before the window can open. Each user lists the functions it calls and makes a table
// of them with an accessor, saying what the player goes without when the library cannot be used,
//
//   #define ZV_FONT_FUNCTIONS(X) X(font_open) X(font_close)
//   ZV_LIBRARY_TABLE(FontLibrary, Fonts, "libfont.so.1", ZV_FONT_FUNCTIONS, "no text")
//
// and calls them as Fonts()->font_open(...). The accessor opens the library at its first call;
// it gives null where the library or one of the functions is missing, and then says so once on
// standard error: the game plays on without it, and nothing else would tell the player why.
#include <dlfcn.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

// A table's pointer to the library's function of that name, typed as its header declares it.
#define ZV_LIBRARY_POINTER(name) decltype(&::name) name = nullptr;
// Looks the function up into the table; the library notes the names it lacks.
#define ZV_LIBRARY_BIND(name) library.Bind(filled.name, #name);
// The table type alone, which a zv::OpenedLibrary fills.
#define ZV_LIBRARY_FUNCTIONS(Table, FUNCTIONS)                                                     \
  struct Table {                                                                                   \
    FUNCTIONS(ZV_LIBRARY_POINTER)                                                                  \
    static void BindAll(zv::RuntimeLibrary& library, Table& filled) { FUNCTIONS(ZV_LIBRARY_BIND) } \
  };
// The table type and its accessor, as above. The accessor keeps the one opening of the library
// for the rest of the run, so an unusable library is said once a run.
#define ZV_LIBRARY_TABLE(Table, Accessor, soname, FUNCTIONS, loss) \
  ZV_LIBRARY_FUNCTIONS(Table, FUNCTIONS)                           \
  const Table* Accessor() {                                        \
    static zv::OpenedLibrary<Table> opened(soname, loss);          \
    return opened.Get();                                           \
  }

namespace zv {

class RuntimeLibrary {
 public:
  // Opened by its soname; it stays open for the rest of the program.
  explicit RuntimeLibrary(const char* soname) : handle_(dlopen(soname, RTLD_LAZY | RTLD_LOCAL)) {
    if (handle_ == nullptr) {
      const char* error = dlerror();
      openError_ = error != nullptr ? error : "";
    }
  }
  bool IsOpen() const { return handle_ != nullptr; }
  // Why the library could not be opened, as the system says it.
  const std::string& OpenError() const { return openError_; }
  template <class Fn>
  bool Bind(Fn& fn, const char* name) {
    fn = handle_ != nullptr ? reinterpret_cast<Fn>(dlsym(handle_, name)) : nullptr;
    if (fn == nullptr) missing_.push_back(name);
    return fn != nullptr;
  }
  // The functions asked for that the library lacks, in the order they were asked for.
  const std::vector<const char*>& Missing() const { return missing_; }

 private:
  void* handle_;
  std::string openError_;
  std::vector<const char*> missing_;
};

// The line that tells the player a library could not be used and what they go without: the
// library that could not be opened and why, or the first function it lacks.
inline std::string UnusableLibraryLine(const char* soname, const RuntimeLibrary& library,
                                       const char* loss) {
  std::string line = soname;
  if (!library.IsOpen()) {
    // The system's reason begins with the name that was asked for, which the line already has.
    std::string reason = library.OpenError();
    const std::string prefix = line + ": ";
    if (reason.compare(0, prefix.size(), prefix) == 0) reason.erase(0, prefix.size());
    line += " cannot be opened";
    if (!reason.empty()) line += " (" + reason + ")";
  } else {
    const std::size_t others = library.Missing().size() - 1;
    line += " has no function ";
    line += library.Missing().front();
    if (others > 0) {
      line += " (nor " + std::to_string(others) + " more that the game calls)";
    }
  }
  return line + ": " + loss + "\n";
}

// One table of a library's functions: opened and filled at the first Get(), from whichever
// thread asks first; null from then on when the library cannot be opened or lacks a function,
// which that first Get() says on standard error. What it has said belongs to this object, not
// to the process: a test makes its own and hears the line again.
template <class Table>
class OpenedLibrary {
 public:
  OpenedLibrary(const char* soname, const char* loss) : soname_(soname), loss_(loss) {}
  OpenedLibrary(const OpenedLibrary&) = delete;
  OpenedLibrary& operator=(const OpenedLibrary&) = delete;

  const Table* Get() {
    std::call_once(opened_, [this] {
      RuntimeLibrary library(soname_);
      if (library.IsOpen()) Table::BindAll(library, table_);
      usable_ = library.IsOpen() && library.Missing().empty();
      if (!usable_) std::fputs(UnusableLibraryLine(soname_, library, loss_).c_str(), stderr);
    });
    return usable_ ? &table_ : nullptr;
  }

 private:
  const char* soname_;
  const char* loss_;
  std::once_flag opened_;
  Table table_;
  bool usable_ = false;
};

}  // namespace zv
