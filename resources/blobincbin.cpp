#include "resourceindex.h"

// The label blob.S puts before the blob's first byte.
extern "C" const unsigned char kovena_resource_blob[];

const unsigned char *kovena::detail::resourceBlob()
{
    return kovena_resource_blob;
}
