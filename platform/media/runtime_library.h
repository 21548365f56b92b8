#pragma once
// Libraries the program opens when it first needs them, on the thread that needs them, rather
// than having them linked to it: each one, and the libraries it brings, would otherwise be
// loaded before the window can open. Each user lists the functions it calls and makes a table
// of them with an accessor,
//
//   #define ZV_FONT_FUNCTIONS(X) X(font_open) X(font_close)
//   ZV_LIBRARY_TABLE(FontLibrary, Fonts, "libfont.so.1", ZV_FONT_FUNCTIONS)
//
// and calls them as Fonts()->font_open(...). The accessor opens the library at its first call;
// it gives null where the library or one of the functions is missing.
#include <dlfcn.h>

// A table's pointer to the library's function of that name, typed as its header declares it.
#define ZV_LIBRARY_POINTER(name) decltype(&::name) name = nullptr;
// Looks the function up into the table; `complete` turns false where the library lacks it.
#define ZV_LIBRARY_BIND(name) complete = library.Bind(filled.name, #name) && complete;
// The table type and its accessor, as above.
#define ZV_LIBRARY_TABLE(Table, Accessor, soname, FUNCTIONS)                                 \
  struct Table {                                                                             \
    FUNCTIONS(ZV_LIBRARY_POINTER)                                                            \
  };                                                                                         \
  const Table* Accessor() {                                                                  \
    static const Table* const table =                                                        \
        zv::OpenLibraryTable<Table>(soname, [](zv::RuntimeLibrary& library, Table& filled) { \
          bool complete = true;                                                              \
          FUNCTIONS(ZV_LIBRARY_BIND)                                                         \
          return complete;                                                                   \
        });                                                                                  \
    return table;                                                                            \
  }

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
