// Keeps a library target valid while its area has no source yet.
