// A library with nothing in it but its CodeView record and one export.
extern "C" __declspec(dllexport) int CodeViewModuleAnswer() { return 42; }
