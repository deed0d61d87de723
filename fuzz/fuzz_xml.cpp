// XML arrives from the provider (ring signals, configuration, presence documents).
#include <Lattix/Bytes.h>
#include <Lattix/Xml/Parser.h>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Lattix::Bytes bytes = Lattix::Bytes::Copy(data, int(size));
    Lattix::Xml::Parser::parse(bytes);
    return 0;
}
