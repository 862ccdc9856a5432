// The library's entry. On Linux there is no entry function to write: the loader runs no code of
// ours at load time (the library has no namespace-scope objects with constructors), and the
// function-local statics built on first use are destroyed at dlclose.
