// A loadable library that is no Firebird client: it lacks fb_get_master_interface.

extern "C" int kestova_foreign_library_answer() {
    return 42;
}
