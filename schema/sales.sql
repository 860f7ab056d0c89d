-- Delivery notes and their invoices. The suite's sales programs write them; this one only reads.

CREATE TABLE X_KQ_CPTE (
    TC                nvarchar(4) NOT NULL,  -- RM: a delivery note
    IDCOMPROBANTE     nvarchar(30) NOT NULL,
    IDCOMPLEMENTO     int NOT NULL DEFAULT 0,
    FECHA             datetime,
    CUENTA            nvarchar(15),
    Nombre            nvarchar(150),
    transporte_nombre nvarchar(150),
    factura           nvarchar(30),
    fecha_fac         datetime,
    PRIMARY KEY (TC, IDCOMPROBANTE, IDCOMPLEMENTO)
);

CREATE TABLE X_KQ_CPTEINSUMOS (
    TC            nvarchar(4),
    IDCOMPROBANTE nvarchar(30),
    IDCOMPLEMENTO int,
    SECUENCIA     int,
    IDARTICULO    nvarchar(25),
    cantidad      decimal(18, 4),
    CANT_BL       decimal(18, 4)
);
CREATE INDEX IX_CPTEINSUMOS_Comprobante ON X_KQ_CPTEINSUMOS (IDCOMPROBANTE, TC);

-- The quantities that later vouchers took over from a voucher. On a server it is a view.
CREATE TABLE VT_X_KQ_INSUMOS_APLICACION (
    TCO_ORIGEN          nvarchar(4),
    IDCOMPROBANTEORIGEN nvarchar(30),
    IDARTICULO          nvarchar(25),
    CANTIDADAPLICADA    decimal(18, 4)
);
CREATE INDEX IX_APLICACION_Origen ON VT_X_KQ_INSUMOS_APLICACION (IDCOMPROBANTEORIGEN, TCO_ORIGEN);
