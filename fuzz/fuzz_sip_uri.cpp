// SIP addresses come from the provider, from calls and from what the user types or pastes.
#include <Lattix/Bytes.h>
#include <Lattix/Sip/Uri.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Lattix::Bytes text = Lattix::Bytes::Copy(data, int(size));
    Lattix::Sip::UrlDecode(text);
    Lattix::Sip::UriPtr uri = Lattix::Sip::Uri::parse(text);
    if (!uri)
        return 0;
    uri->getParameter("transport");
    // What the parser accepted it writes back in a form it accepts again.
    const Lattix::Bytes written = uri->toString(true);
    if (!Lattix::Sip::Uri::parse(written))
        std::abort();
    uri->toString(false);
    return 0;
}
