#pragma once

// The program's own pictures are compiled into the common library, and a static library's
// resources are only linked in when something asks for them. Call before the first ":/" path.
void EnsureResources();
