// Compiled only to make the precompiled header that its kind of test reuses.
