#pragma once
// Libraries the program opens when it first needs them, on the thread that needs them, rather
// than having them linked to it: each one, and the libraries it brings, would otherwise be
// loaded before the window can open. Each user lists the functions it calls,
//
//   #define ZV_FONT_FUNCTIONS(X) X(font_open) X(font_close)
//   struct FontLibrary { ZV_FONT_FUNCTIONS(ZV_LIBRARY_POINTER) };
//   const FontLibrary* Fonts() {
//     static const FontLibrary* const table = zv::OpenLibraryTable<FontLibrary>(
//         "libfont.so.1", [](zv::RuntimeLibrary& library, FontLibrary& table) {
//           bool complete = true;
//           ZV_FONT_FUNCTIONS(ZV_LIBRARY_BIND)
//           return complete;
//         });
//     return table;
//   }
//
// and calls them through the table, which is null where the library or a function is missing.
#include <dlfcn.h>

// A table's pointer to the library's function of that name, typed as its header declares it.
#define ZV_LIBRARY_POINTER(name) decltype(&::name) name = nullptr;
// Looks the function up into the table; `complete` turns false where the library lacks it.
#define ZV_LIBRARY_BIND(name) complete = library.Bind(table.name, #name) && complete;

namespace zv {

class RuntimeLibrary {
 public:
  // Opened by its soname; it stays open for the rest of the program.
  explicit RuntimeLibrary(const char* soname) : handle_(dlopen(soname, RTLD_LAZY | RTLD_LOCAL)) {}
  bool IsOpen() const { return handle_ != nullptr; }
  template <class Fn>
  bool Bind(Fn& fn, const char* name) {
    fn = handle_ != nullptr ? reinterpret_cast<Fn>(dlsym(handle_, name)) : nullptr;
    return fn != nullptr;
  }

 private:
  void* handle_;
};

// The library's table, filled once by bindAll(library, table); null when the library cannot
// be opened or lacks a function. Each table type is filled by one caller, once.
template <class Table, class BindAll>
const Table* OpenLibraryTable(const char* soname, BindAll bindAll) {
  RuntimeLibrary library(soname);
  if (!library.IsOpen()) return nullptr;
  static Table table;
  return bindAll(library, table) ? &table : nullptr;
}

}  // namespace zv
