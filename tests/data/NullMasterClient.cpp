// A library that looks like a Firebird client but hands out no master interface.

extern "C" void* fb_get_master_interface() {
    return nullptr;
}
