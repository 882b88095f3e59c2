// The precompiled header is built for this file; see CMakeLists.txt.
