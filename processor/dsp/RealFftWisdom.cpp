// FFTW's wisdom for the pitch vocoder's 1024-point real transforms, out of place on buffers
// aligned to 64 bytes: measured exhaustively on an x86-64 processor with AVX by
// ombrel_fft_wisdom (benchmarks/wisdom) and pasted here unchanged. Elsewhere FFTW rejects it and
// the transforms are planned by estimate.

namespace ombrel::dsp
{
extern const char* const shippedFftWisdom;
const char* const shippedFftWisdom = R"wisdom((fftw-3.3.10 fftwf_wisdom #x9e7d4dee #xdb14fed1 #x34bf76a4 #xeb6e8fdf
  (fftwf_codelet_n1bv_128_avx 0 #x40 #x40 #x0 #x78217d8b #xb76530e3 #xfb0da1d8 #xe38c9537)
  (fftwf_codelet_r2cbIII_8 2 #x40 #x40 #x0 #x87861354 #xc55f7f44 #xc7f0c75e #x2e7d07a1)
  (fftwf_codelet_n2fv_8_avx 0 #x40 #x40 #x0 #x3f177dac #xd6bae8fd #xec314547 #x95908075)
  (fftwf_codelet_r2cfII_2 2 #x40 #x40 #x0 #x0f9bbec4 #xaf177e66 #xae9fc9cb #x69add438)
  (fftwf_codelet_hc2cfdft_2 0 #x40 #x40 #x0 #x3f67885c #x1d118905 #x1b4c027b #x7ecffc87)
  (fftwf_codelet_hc2cbdftv_8_sse2 0 #x40 #x40 #x0 #x33b55dab #xe700b258 #x1523ad42 #x1ea71b18)
  (fftwf_codelet_t2fv_64_avx 0 #x40 #x40 #x0 #xfeec02f8 #xbbf06357 #xb26e7a2b #xf7b9dcb8)
  (fftwf_codelet_r2cb_8 2 #x40 #x40 #x0 #xc8254039 #x704f253b #x50e13302 #x02051fd9)
  (fftwf_codelet_r2cf_2 2 #x40 #x40 #x0 #x52d4cebb #x3d61daaa #x6b7f5c22 #x0a343c15)
)
)wisdom";
}
