#pragma once

// The certificate of a test's server on 127.0.0.1, signed by itself, and its key. It is nobody's but the tests', and no
// program trusts it.

namespace glintara::testing {

inline constexpr char kLoopbackCertificate[] =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIBUTCB+aADAgECAgEBMAoGCCqGSM49BAMCMB8xHTAbBgNVBAMMFEdsaW50YXJh\n"
    "IHRlc3Qgc2VydmVyMCAXDTAwMDEwMTAwMDAwMFoYDzIxOTkxMjMxMDAwMDAwWjAf\n"
    "MR0wGwYDVQQDDBRHbGludGFyYSB0ZXN0IHNlcnZlcjBZMBMGByqGSM49AgEGCCqG\n"
    "SM49AwEHA0IABD9FMKBh/ojSR66t4xWX+rbIsj/Vt9xjJw3g1tPuAkTofdIjfflC\n"
    "c8Y0xVq1fG1vh28I7iZpQXsM6hP3Hzs+YZijJDAiMA8GA1UdEwEB/wQFMAMBAf8w\n"
    "DwYDVR0RBAgwBocEfwAAATAKBggqhkjOPQQDAgNHADBEAiAt0Xeg3UDtz26cU3f6\n"
    "mg6LdgUf8ruP132HKzyM7FyyHwIgCAnpe6B7MOq8tb8o5tfz0rdkrrFPaB0UrfqS\n"
    "rD7fW7E=\n"
    "-----END CERTIFICATE-----\n";

inline constexpr char kLoopbackKey[] =
    "-----BEGIN PRIVATE KEY-----\n"
    "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgyRY9hCUb0OX5IsGd\n"
    "DKOUAee2EUmsG492D76UJlC9cdqhRANCAAQ/RTCgYf6I0keureMVl/q2yLI/1bfc\n"
    "YycN4NbT7gJE6H3SI335QnPGNMVatXxtb4dvCO4maUF7DOoT9x87PmGY\n"
    "-----END PRIVATE KEY-----\n";

}  // namespace glintara::testing
